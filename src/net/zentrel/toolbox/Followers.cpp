/*
 * Smooths sparse motion reports into steady movement. SetTarget stores a report, adapts the follow
 * duration and lays a Bezier curve to the predicted meeting point; Update then extrapolates the
 * target, steers the follower and moves the spline follower along the curve. AngleFollower does
 * the simpler job of turning at a bounded rate.
 */
#include "net/zentrel/toolbox/Followers.h"

namespace Zentrel {
namespace {

/// The follow duration moves most of the way toward a little more than the time between reports.
constexpr float DurationPerReportInterval = 1.3f;
constexpr float DurationAdaptation = 0.8f;
/// A step back of less than this many seconds of travel is taken for network jitter.
constexpr float LongestJitter = 0.1f;
/// The share of the follow duration after which the follower counts as having arrived.
constexpr float ArrivalShare = 0.98f;

// Repeated interpolation between neighbours shrinks four points to one; the array is passed by
// value because it is overwritten on the way.
Vector3f BezierPoint(std::array<Vector3f, 4> points, float t) {
    for (size_t count = points.size() - 1; count > 0; --count) {
        for (size_t index = 0; index < count; ++index)
            points[index] = Vector3f::Lerp(points[index], points[index + 1], t);
    }
    return points[0];
}

}  // namespace

void PositionFollower::SetTarget(Vector3f position, Vector3f velocity) {
    const Motion report{position, velocity};
    if (!updated) follower = report;
    // Without time since the last report there is no interval to learn from. With a duration of
    // 0.2 and a report after 0.1 seconds, the new duration is 0.2 + (0.13 - 0.2) * 0.8 = 0.144.
    if (EnableAutoFollowDuration && sinceReport > 0) {
        followDuration = Mathf::Lerp(followDuration, DurationPerReportInterval * sinceReport, DurationAdaptation);
    }
    sinceReport = 0;
    if (report == target) return;

    // BackwardJump compares with the old target, so it has to be worked out before the assignment
    // takes effect.
    target = {position - BackwardJump(report), velocity};
    RestartCurve({splineFollower.position, AdjustedSplineFollowerVel()});
    splineCoord[2] = target.After(followDuration);
    // The third point lies behind the end along the target's velocity, so the curve arrives in the
    // direction of travel.
    splineCoord[3] = splineCoord[2] - velocity * SplineCoord23Term();
}

void PositionFollower::SetFollower(Vector3f position, Vector3f velocity) {
    if (follower == Motion{position, velocity}) return;
    follower = {position, velocity};
    RestartCurve(follower);
}

void PositionFollower::Update(float deltaTime) {
    if (warpThresholdSqr > 0 && (target.position - follower.position).LengthSqr() > warpThresholdSqr) {
        follower = target;
        RestartCurve(target);
        // Marks the curve as finished, so that FollowCurve puts the spline follower on the target
        // as well.
        splineTimeslice = splineTerm;
    } else {
        Chase(deltaTime);
    }
    updated = true;
    FollowCurve(deltaTime);
}

Vector3f PositionFollower::AdjustedSplineFollowerVel() const {
    // The strict comparison means that a velocity being normalized is not zero.
    const float speed = target.velocity.Length();
    return speed < splineFollower.velocity.Length() ? splineFollower.velocity.Normal() * speed
                                                    : splineFollower.velocity;
}

/// How far the report moves the prediction, if that is a small step straight back; otherwise zero.
Vector3f PositionFollower::BackwardJump(const Motion& report) const {
    const Vector3f jump = report.After(followDuration) - target.After(followDuration);
    const float speed = target.velocity.Length();
    // A zero vector normalizes to not-a-number, which fails this comparison and so counts as no
    // jump.
    const bool straightBack = Vector3f::Dot((-jump).Normal(), report.velocity.Normal()) > VeryLowAngleCos;
    return speed > 0 && straightBack && jump.Length() / speed < LongestJitter ? jump : Vector3f();
}

void PositionFollower::RestartCurve(const Motion& from) {
    splineCoord[0] = from.position;
    splineCoord[1] = from.After(SplineCoord01Term());
    splineTimeslice = 0;
    // The term is fixed here, so a later change of the follow duration leaves a running curve
    // alone.
    splineTerm = SplineMaxTimeslice();
}

void PositionFollower::Chase(float deltaTime) {
    target.velocity += Gravity * deltaTime;
    target.position = target.After(deltaTime);
    sinceReport += deltaTime;

    // Also catches a follow duration of 0, which would leave no time to steer in.
    if (sinceReport >= ArrivalShare * followDuration) {
        follower = target;
    } else {
        // At least one frame, so that the steering cannot carry the follower past its aim within
        // this step.
        const float remaining = Mathf::Max(followDuration - sinceReport, deltaTime);
        follower.velocity = (target.After(remaining) - follower.position) / remaining;
    }
    follower.velocity += Gravity * deltaTime;
    follower.position = follower.After(deltaTime);
}

void PositionFollower::FollowCurve(float deltaTime) {
    // Holds at once while the term is still 0, which keeps the division below from dividing by
    // zero.
    if (splineTimeslice >= splineTerm) {
        splineFollower = target;
        return;
    }
    const Vector3f point = BezierPoint(splineCoord, splineTimeslice / splineTerm);
    if (deltaTime > 0) splineFollower.velocity = (point - splineFollower.position) / deltaTime;
    splineFollower.position = point;
    splineTimeslice += deltaTime;
}

void AngleFollower::Update(float deltaTime) {
    FollowerAngle = std::fmod(FollowerAngle, Mathf::TwoPI);
    // Angles of opposite signs can be almost two turns apart.
    while (FollowerAngle > targetAngle + Mathf::PI) FollowerAngle -= Mathf::TwoPI;
    while (FollowerAngle < targetAngle - Mathf::PI) FollowerAngle += Mathf::TwoPI;
    // For a target of 3 and a follower at -3, the loop above has made the follower 3.28, so it
    // turns back by 0.28 and not forward by 6. The step is cut to the difference, so it does not
    // overshoot.
    const float difference = targetAngle - FollowerAngle;
    const float step = followerAngleVelocity * deltaTime;
    FollowerAngle += difference < 0 ? Mathf::Max(-step, difference) : Mathf::Min(step, difference);
}

}  // namespace Zentrel
