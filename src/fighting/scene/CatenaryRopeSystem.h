#pragma once

#include <span>

#include "BaseFrame/Utility/StateMachines.h"
#include "engine/core/Enum.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Engine {
class LineRenderer;
}

namespace Lurewick::Fighting {

NAMED_ENUM(RopeState, Ready, Hanged, Throwing, SinkLine, Fighting, Landing);

/// The fishing line, from the reel through the rod's guides to the lure. It also flies the lure.
class CatenaryRopeSystem : public ReactiveAsyncFsm {
    COMPONENT(CatenaryRopeSystem);

public:
    /// Raised when the flying lure reaches the water.
    ReactiveProperty<bool> RopeLandingSignal;

    CatenaryRopeSystem();

    void ChangeState(RopeState state) { ReactiveAsyncFsm::ChangeState(EnumName(state)); }
    /// The joints run from the reel to the rod's tip; the tail is the lure.
    void SetBoneTransform(std::vector<Ref<Transform>> joints, Transform* tail);
    /// Where the rod's tip is as the swing starts, and as it lets the lure go: the two give the angle of the throw.
    void SetThrowReadyPosition(Vector3 position) { _throwReadyPosition = _throwFirePosition = position; }
    void SetThrowFirePosition(Vector3 position) { _throwFirePosition = position; }
    void SetGoalPosition(Vector3 position) { _goalPosition = position; }
    /// 0 shows the full sag, 1 and more a straight line.
    void SetTension(float tension) { _tension = tension; }

    LineRenderer* GetLineRenderer() const { return _lineRenderer; }
    const std::vector<Vector3>& GetParticlePositions() const { return _particlePositions; }
    int GetParticlePositionCount() const { return int(_particlePositions.size()); }

private:
    using Points = std::vector<Vector3>;

    Task<> Ready(CancellationToken token);
    Task<> Hanged(CancellationToken token);
    Task<> Throwing(CancellationToken token);
    Task<> SinkLine(CancellationToken token);
    Task<> Fight(CancellationToken token);
    Task<> Landing(CancellationToken token);
    /// Steps at once and then after each frame's animation, until the state is left or the step answers false.
    /// A frame in which the gear is gone is skipped.
    Task<> EachFrame(CancellationToken token, std::function<bool()> step);

    /// Writes the joints and returns the rest.
    std::span<Vector3> FreePoints(Points& points) const;
    void Straight(Points& points, std::size_t leaveFree = 0) const;
    /// Sags with a positive scale and bows upwards with a negative one.
    void Catenary(Points& points, float scale) const;
    void Blend(float share);

    int _segments = 10;
    float _hangLength = 0.1f;
    float _flyTension = -40;
    float _castingTension = 120;
    float _blendingDuration = 0.5f;
    Ref<LineRenderer> _lineRenderer;

    std::vector<Ref<Transform>> _jointTransforms;
    Ref<Transform> _headTransform, _tailTransform;
    Points _linePositions1, _linePositions2, _particlePositions;
    Vector3 _throwReadyPosition{0}, _throwFirePosition{0}, _goalPosition{0};
    float _tension = 0;
};

/// Waits for that many seconds of frames in which `isPaused` is false.
Task<> WaitForFsmSeconds(float duration, std::function<bool()> isPaused, CancellationToken token = {});

/// A rope of jointed segments that hangs and swings from an anchor.
class PhysicRopeSystem : public Component {
    COMPONENT(PhysicRopeSystem);

public:
    void MenuAddJoint();

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    float SegmentLength() const;

    Ref<LineRenderer> _lineRenderer;
    Ref<Transform> _anchor;
    float _jointSize = 0.5f;
    int _jointAmount = 10;
    std::vector<Vector3> _jointPositions, _previousPositions;
};

}  // namespace Lurewick::Fighting
