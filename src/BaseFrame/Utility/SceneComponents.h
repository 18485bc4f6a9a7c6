#pragma once

#include <map>

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Camera;
}

namespace BaseFrame {

/// Turns the events of the clips on its object (those that call OnAnimationEvent) into handlers and waits.
/// A key has one handler or wait at a time; the first stays.
class AnimationEventObserver : public Component {
    COMPONENT(AnimationEventObserver);

public:
    void Register(const std::string& key, std::function<void()> handler, const Owner& owner = {});
    void Unregister(const std::string& key) { _eventHandlerDic.erase(key); }
    void OnAnimationEvent(const std::string& key);
    /// Ends late in the frame in which the event fires.
    Task<> WaitForEventAsync(std::string key, CancellationToken ct = {});
    RoutineHandle WaitForEvent(std::string key) { return StartRoutine(Waiting(std::move(key), {})); }

private:
    struct Handler {
        Owner owner;
        std::function<void()> run;
    };
    Routine Waiting(std::string key, CancellationToken ct);

    std::map<std::string, Handler> _eventHandlerDic;
};

/// Sets how far a finger slips before a touch drags: half a centimetre on the display, whatever its density.
/// Each scene carries one; without the display's density the engine's own threshold stays.
class DragSensitivity : public Component {
    COMPONENT(DragSensitivity);

public:
    /// Whole pixels in half a centimetre at `dpi`.
    static int ThresholdPixels(float dpi);

protected:
    void OnCreate() override;
};

/// Places UI elements over points of the 3D world.
class DamageCanvas : public Component {
    COMPONENT(DamageCanvas);

public:
    void Attach(Transform* child, Vector3 srcPosition, const Camera* srcCamera) const;
    /// Lifts an element that has just been attached and shown off those still on show, so that quick blows never
    /// hide each other.
    void KeepApart(Transform* child) const;

    /// This element unless it is set.
    Ref<Transform> contentGroup;
};

/// Follows another object on the chosen world axes, and takes its rotation or looks at it.
class TransformFollower : public Component {
    COMPONENT(TransformFollower);

public:
    struct Axis {
        bool X = true, Y = true, Z = true;
    };

    void Refresh();

    Ref<Transform> Target;
    Vector3 OffsetPosition{0};
    /// In templates the letters of the axes: "xz".
    Axis PositionAxis;
    bool LookAt = false;

protected:
    void OnUpdate() override { Refresh(); }
};

void ParseValue(std::string_view text, TransformFollower::Axis& value);

/// A smooth curve through the places of its control points, from the second to the last.
class CatmullRomSpline : public Component {
    COMPONENT(CatmullRomSpline);

public:
    /// The point at `t` between p1 and p2.
    static Vector3 GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    Vector3 GetPath(float t) const;
    int ClampListPos(int pos) const;

    std::vector<Ref<Transform>> controlPointsList;
};

}  // namespace BaseFrame
