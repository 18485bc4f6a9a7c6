#pragma once

#include <array>

#include "net/zentrel/toolbox/Mathf.h"

// Smoothing for motion that is reported now and then from afar. Times are in seconds.
namespace Zentrel {

/// Chases a reported position in two ways at once: the follower steers straight for where the target will be, and the
/// spline follower takes a curve there.
class PositionFollower {
public:
    /// The cosine of one degree.
    static constexpr float VeryLowAngleCos = 0.9998477f;

    void SetTarget(Vector3f position, Vector3f velocity);
    void SetFollower(Vector3f position, Vector3f velocity);
    void Update(float deltaTime);
    bool IsFirstUse() const { return !updated; }

    Vector3f TargetPosition() const { return target.position; }
    Vector3f TargetVelocity() const { return target.velocity; }
    void SetTargetPosition(Vector3f value) { SetTarget(value, target.velocity); }
    void SetTargetVelocity(Vector3f value) { SetTarget(target.position, value); }
    void GetTarget(Vector3f& position, Vector3f& velocity) const { target.Get(position, velocity); }

    Vector3f FollowerPosition() const { return follower.position; }
    Vector3f FollowerVelocity() const { return follower.velocity; }
    void SetFollowerPosition(Vector3f value) { SetFollower(value, follower.velocity); }
    void SetFollowerVelocity(Vector3f value) { SetFollower(follower.position, value); }
    void GetFollower(Vector3f& position, Vector3f& velocity) const { follower.Get(position, velocity); }

    Vector3f SplineFollowerPosition() const { return splineFollower.position; }
    Vector3f SplineFollowerVelocity() const { return splineFollower.velocity; }
    /// No faster than the target.
    Vector3f AdjustedSplineFollowerVel() const;

    /// How long the follower takes to meet the target. While it adapts to the rate of reports it cannot be set.
    float FollowDuration() const { return followDuration; }
    void SetFollowDuration(float value) {
        if (!EnableAutoFollowDuration) followDuration = value;
    }
    /// The distance beyond which the follower jumps; 0 for never.
    float WarpThreshold() const { return std::sqrt(warpThresholdSqr); }
    void SetWarpThreshold(float value) { warpThresholdSqr = value * value; }

    float SplineCoord01Term() const { return Mathf::Max(0.66f * followDuration, 0.01f); }
    float SplineCoord23Term() const { return SplineCoord01Term(); }
    float SplineCoord23FutureTerm() const { return Mathf::Max(2 * followDuration, 0.1f); }
    float SplineMaxTimeslice() const { return 1.1f * followDuration; }

    Vector3f Gravity;
    bool EnableAutoFollowDuration = true;

private:
    struct Motion {
        bool operator==(const Motion&) const = default;
        Vector3f After(float seconds) const { return position + velocity * seconds; }
        void Get(Vector3f& outPosition, Vector3f& outVelocity) const {
            outPosition = position;
            outVelocity = velocity;
        }

        Vector3f position;
        Vector3f velocity;
    };

    Vector3f BackwardJump(const Motion& report) const;
    void RestartCurve(const Motion& from);
    void Chase(float deltaTime);
    void FollowCurve(float deltaTime);

    Motion target;
    Motion follower;
    Motion splineFollower;
    float followDuration = 0.2f;
    float sinceReport = 0;
    bool updated = false;
    std::array<Vector3f, 4> splineCoord;
    float splineTimeslice = 0;
    float splineTerm = 0;
    float warpThresholdSqr = 0;
};

/// Turns toward an angle the short way round, at a bounded rate. Angles are in radians.
class AngleFollower {
public:
    float TargetAngle() const { return targetAngle; }
    void SetTargetAngle(float value) { targetAngle = std::fmod(value, Mathf::TwoPI); }
    float FollowerAngleVelocity() const { return followerAngleVelocity; }
    void SetFollowerAngleVelocity(float value) { followerAngleVelocity = Mathf::Max(SlowestVelocity, value); }
    void Update(float deltaTime);

    float FollowerAngle = 0;

private:
    /// A thousandth of a degree a second.
    static constexpr float SlowestVelocity = 1.7453292e-5f;

    float targetAngle = 0;
    float followerAngleVelocity = 0;
};

}  // namespace Zentrel
