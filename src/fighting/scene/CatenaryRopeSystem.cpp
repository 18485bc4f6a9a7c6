/*
 * Draws the fishing line as a list of points and carries the lure along with it. Each rope state
 * hands a step to EachFrame, which runs it once a frame and passes the points to the line
 * renderer. The points start with the rod's joints; the rest run from the rod's tip to the lure,
 * straight, curved or blended. SetBoneTransform has to come before the states, as it sizes the
 * point buffers. A throw passes on to sinking and then to fighting unaided. A separate rope of
 * linked joints is simulated in the fixed update.
 */
#include "fighting/scene/CatenaryRopeSystem.h"

#include "engine/async/Wait.h"
#include "engine/render/Effects.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingArea.h"
#include "fighting/scene/FishingEnvironment.h"

namespace Lurewick::Fighting {
namespace {

/// The lure's flight is shown this much faster than it would be.
constexpr float FlightHaste = 1.3f;

float Gravity() {
    const auto* settings = TryResolve<FishingArea::Settings>();
    return settings ? settings->Gravity : FishingArea::Settings().Gravity;
}

float Cosh(float x) { return float(std::cosh(double(x))); }

struct Flight {
    float forwardSpeed = 0, upwardSpeed = 0, seconds = 0;

    /// Without an angle or without a distance there is no flight.
    Flight(Vector3 swing, float distance, float gravity) {
        const float angle = glm::dot(Normalized(swing * Vector3(0, 1, 1)), Normalized(swing * Vector3(1, 0, 1)));
        // Written as a negation, the test also catches NaN. The seconds then stay 0, and Throwing
        // ends at its first step.
        if (!(angle > 0 && distance > 0 && gravity > 0)) return;
        // Solves the range formula, distance = speed² · sin(2 · angle) / gravity, for the speed.
        // An angle of pi/4, a distance of 10 and a gravity of 10 give a speed of 10, about 7.07
        // forward and upward, and 1.41 seconds.
        const float speed = std::sqrt(distance / (std::sin(2 * angle) / gravity));
        forwardSpeed = speed * std::cos(angle);
        upwardSpeed = speed * std::sin(angle);
        seconds = distance / forwardSpeed;
    }
};

}  // namespace

DESCRIBE(CatenaryRopeSystem, ReactiveAsyncFsm) {
    BIND(_segments, _hangLength, _flyTension, _castingTension, _blendingDuration, _lineRenderer);
}

CatenaryRopeSystem::CatenaryRopeSystem() {
    SetFsmName("CatenaryRopeSystem");
    // States are registered under the names that ChangeState(RopeState) asks for, so a new
    // RopeState needs its own line below.
    const auto add = [this](RopeState state, Task<> (Self::*body)(CancellationToken)) {
        RegisterState(EnumName(state), std::bind_front(body, this));
    };
    add(RopeState::Ready, &Self::Ready);
    add(RopeState::Hanged, &Self::Hanged);
    add(RopeState::Throwing, &Self::Throwing);
    add(RopeState::SinkLine, &Self::SinkLine);
    add(RopeState::Fighting, &Self::Fight);
    add(RopeState::Landing, &Self::Landing);
}

void CatenaryRopeSystem::SetBoneTransform(std::vector<Ref<Transform>> joints, Transform* tail) {
    // An empty list throws here, before anything has changed.
    _headTransform = joints.at(joints.size() - 1);
    _tailTransform = tail;
    _jointTransforms = std::move(joints);
    // Blend walks all three buffers by one index, so they share one size. At least two points
    // follow the joints, because Straight divides by their number less one. Five joints and 10
    // segments make 15 points.
    _linePositions1 = _linePositions2 = _particlePositions = Points(_jointTransforms.size() + std::max(_segments, 2));
}

Task<> CatenaryRopeSystem::EachFrame(CancellationToken token, std::function<bool()> step) {
    while (IsExecuteState) {
        if (_headTransform && _tailTransform) {
            // A step that answers false ends the loop without sending its points to the renderer.
            if (!step()) co_return;
            _lineRenderer->SetPositions(_particlePositions);
        }
        co_await NextFrame(token, FramePhase::AfterLate);
    }
}

Task<> CatenaryRopeSystem::Ready(CancellationToken token) {
    SetActive(true);
    _tension = 0;
    return EachFrame(token, [this] {
        _tailTransform->SetPosition(_headTransform->Position() - VectorUp * _hangLength);
        Straight(_particlePositions);
        return true;
    });
}

Task<> CatenaryRopeSystem::Hanged(CancellationToken token) {
    // The lure trails the rod's tip by one step: with the tip at A, B and C, the lure is at its
    // old place, then at A, then at B. The tail is read on entry, outside the check in EachFrame,
    // so it must be set by then.
    return EachFrame(token, [this, trailing = _tailTransform->Position()]() mutable {
        _tailTransform->SetPosition(std::exchange(trailing, _headTransform->Position()));
        Straight(_particlePositions);
        return true;
    });
}

Task<> CatenaryRopeSystem::Throwing(CancellationToken token) {
    const float gravity = Gravity();
    const Flight flight(_throwFirePosition - _throwReadyPosition, glm::distance(_throwFirePosition, _goalPosition),
                        gravity);
    const Vector3 start = _headTransform->Position();
    _tailTransform->SetPosition(start);
    // The step below lifts the lure along its own up axis, so it has to face the goal first.
    _tailTransform->LookAt(_goalPosition);

    // The arc is laid between its two ends, so that the lure meets its goal at any frame rate.
    float elapsed = 0;
    // The step refers to locals of this coroutine, which live on while the loop is awaited. Ready
    // and Fight return their loop instead, so their steps must not refer to locals.
    co_await EachFrame(token, [&] {
        if (elapsed >= flight.seconds) return false;
        // Capping the time puts the last step exactly on the goal, where the rise is back to 0;
        // the step after that ends the flight.
        elapsed = std::min(elapsed + Time::Delta() * FlightHaste, flight.seconds);
        const float rise = (flight.upwardSpeed - gravity * elapsed / 2) * elapsed;
        _tailTransform->SetPosition(Lerp(start, _goalPosition, elapsed / flight.seconds) + _tailTransform->Up() * rise);
        Catenary(_particlePositions, _flyTension);
        return true;
    });
    RopeLandingSignal.Set(true);
    // The loop also ends when the state is left, and the state that replaced this one must not be
    // overridden.
    if (IsExecuteState) ChangeState(RopeState::SinkLine);
}

Task<> CatenaryRopeSystem::SinkLine(CancellationToken token) {
    float elapsed = 0;
    co_await EachFrame(token, [&] {
        // Tested before the division below, so a duration of 0 skips the blend. The share starts
        // at 0, and 0.25 s into 0.5 s it is a half. Fight at no tension shows the same curve that
        // this blend approaches.
        if (elapsed >= _blendingDuration) return false;
        Catenary(_linePositions1, _flyTension);
        Catenary(_linePositions2, _castingTension);
        Blend(elapsed / _blendingDuration);
        elapsed += Time::Delta();
        return true;
    });
    if (IsExecuteState) ChangeState(RopeState::Fighting);
}

Task<> CatenaryRopeSystem::Fight(CancellationToken token) {
    return EachFrame(token, [this] {
        Catenary(_linePositions1, _castingTension);
        Straight(_linePositions2);
        Blend(_tension);
        return true;
    });
}

Task<> CatenaryRopeSystem::Landing(CancellationToken token) {
    _tension = 0;
    return EachFrame(token, [this] {
        const auto& extraFish = Resolve<FishingEnvironment>().SubFishControllers;
        // The cap keeps two points for the stretch from the rod to the lure. Of 10 free points, 3
        // extra fish take the last 3, and 12 fish would get 8.
        const std::size_t count = std::min(extraFish.size(), FreePoints(_particlePositions).size() - 2);
        Straight(_particlePositions, count);
        const auto mouths = std::span(_particlePositions).last(count);
        for (std::size_t i = 0; i < count; i++) mouths[i] = extraFish[i]->MouthTransform()->Position();
        return true;
    });
}

std::span<Vector3> CatenaryRopeSystem::FreePoints(Points& points) const {
    // Every buffer gets the same joint positions, so Blend leaves the rod's part as it is. The
    // buffer must be at least as long as the joint list, since nothing checks it here.
    std::ranges::transform(_jointTransforms, points.begin(), [](const auto& joint) { return joint->Position(); });
    return std::span(points).subspan(_jointTransforms.size());
}

void CatenaryRopeSystem::Straight(Points& points, std::size_t leaveFree) const {
    const auto free = FreePoints(points);
    // The last index that is written, which lands on the tail. It must be at least 1, so two
    // points or more have to remain after leaveFree.
    const std::size_t last = free.size() - leaveFree - 1;
    for (std::size_t i = 0; i <= last; i++) {
        free[i] = Lerp(_headTransform->Position(), _tailTransform->Position(), float(i) / float(last));
    }
}

void CatenaryRopeSystem::Catenary(Points& points, float scale) const {
    const auto free = FreePoints(points);
    const Vector3 start = _headTransform->Position(), end = _tailTransform->Position();
    const float length = glm::distance(start, end), atEnds = Cosh(length / 2 / scale);
    for (std::size_t i = 0; i < free.size(); i++) {
        // The spacing divides by the number of points, not of gaps: 10 points over 20 units stop
        // at 18, and the last is then set to the end itself.
        const float along = length / float(free.size()) * float(i);
        // Zero at both ends and largest in the middle: a scale of 120 over 20 units sags by about
        // 0.42. A larger scale is flatter, a negative one flips the sign, and 0 would divide by
        // zero.
        const float sag = scale * (atEnds - Cosh((along - length / 2) / scale));
        free[i] = start + Normalized(end - start) * along - VectorUp * sag;
    }
    free.back() = end;
}

void CatenaryRopeSystem::Blend(float share) {
    for (std::size_t i = 0; i < _particlePositions.size(); i++) {
        _particlePositions[i] = Lerp(_linePositions1[i], _linePositions2[i], share);
    }
}

Task<> WaitForFsmSeconds(float duration, std::function<bool()> isPaused, CancellationToken token) {
    return WaitWhile(
        [=, elapsed = 0.f]() mutable {
            // Each check adds one frame's time, so a pause holds the count where it stands instead
            // of starting it again.
            if (!isPaused()) elapsed += Time::Delta();
            return elapsed < duration;
        },
        token);
}

DESCRIBE(PhysicRopeSystem, Component) { BIND(_lineRenderer, _anchor, _jointSize, _jointAmount); }

float PhysicRopeSystem::SegmentLength() const { return (_jointSize + 0.5f) * GetTransform()->LocalScale().y; }

void PhysicRopeSystem::OnStart() {
    for (int i = 0; i < _jointAmount; i++) MenuAddJoint();
}

void PhysicRopeSystem::MenuAddJoint() {
    const Vector3 above = _jointPositions.empty() ? _anchor->Position() : _jointPositions.back();
    _jointPositions.push_back(above - VectorUp * SegmentLength());
    // A previous position equal to the present one means that the new joint starts at rest. Both
    // lists must grow together.
    _previousPositions.push_back(_jointPositions.back());
    _lineRenderer->SetPositions(_jointPositions);
}

void PhysicRopeSystem::OnFixedUpdate() {
    constexpr float KeptSpeed = 0.97f;
    Vector3 above = _anchor->Position();
    for (std::size_t i = 0; i < _jointPositions.size(); i++) {
        Vector3& joint = _jointPositions[i];
        // The speed is not stored but read from the last step's movement, of which 97% is kept: a
        // joint that moved 0.1 drifts on by 0.097.
        const Vector3 drift = (joint - std::exchange(_previousPositions[i], joint)) * KeptSpeed;
        const Vector3 loose = joint + drift - VectorUp * (Gravity() * Time::FixedDelta * Time::FixedDelta);
        // Pulls the joint back to one segment's length from the joint above, which has already
        // moved in this step. Working down from the anchor is what keeps every segment at its
        // length.
        above = joint = above + Normalized(loose - above) * SegmentLength();
    }
    _lineRenderer->SetPositions(_jointPositions);
}

}  // namespace Lurewick::Fighting
