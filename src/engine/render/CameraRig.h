#pragma once

#include <optional>

#include "engine/scene/GameObject.h"

namespace Engine {

class Camera;

struct CameraPose {
    Vector3 Position{0};
    Quaternion Rotation = NoRotation;
    float FieldOfView = 45;
};

/// <shot>: a way to film the scene. Of the enabled shots the newest is live, and the CameraBrain shows it.
/// Without targets it films from its own transform.
class VirtualCamera : public Component {
    COMPONENT(VirtualCamera);

public:
    /// Null when no shot is enabled.
    static VirtualCamera* Live();

    Ref<Transform> LookAt;
    Ref<Transform> Follow;
    float FieldOfView = 45;
    /// Moves the point aimed at away from LookAt, in world units.
    Vector3 AimOffset{0};
    /// Gains of the hand-held shake; 0 is steady.
    float ShakeAmplitude = 0;
    float ShakeFrequency = 0;

    float BlendSeconds() const { return _blend; }
    /// Moves on by one frame.
    CameraPose Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Quaternion Aim(Vector3 from) const;

    /// The time in which the brain changes over to this shot; 0 cuts.
    float _blend = 0.5f;
    Vector3 _followOffset{0};
    /// How far it tilts and pans from its own rotation towards LookAt, each from 0 to 1.
    Vector2 _aimShare{1};
    /// Degrees of tilt and pan added to the aim, which put the target off centre.
    Vector2 _aimBias{0};
    /// Seconds in which it catches up on most of a move of its targets.
    float _damping = 0;
    std::optional<CameraPose> _last;
    float _shakeTime = 0;
};

/// <brain>: moves the camera on its object to the live shot, blending from the shot before.
class CameraBrain : public Component {
    COMPONENT(CameraBrain);

public:
    Camera* OutputCamera() const;
    bool IsBlending() const { return _blendLeft > 0; }

protected:
    void OnEnable() override;

private:
    void Film();

    Ref<VirtualCamera> _shown;
    std::optional<CameraPose> _pose;
    CameraPose _blendFrom;
    float _blendLeft = 0;
};

}  // namespace Engine
