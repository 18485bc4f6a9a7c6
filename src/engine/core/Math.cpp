/*
 * Builds quaternions from angles or from a direction to face, and reads the angles back through a
 * rotation matrix.
 */
#include "engine/core/Math.h"

namespace Engine {

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, VectorUp) * AngleAxis(degrees.x, VectorRight) * AngleAxis(degrees.z, VectorForward);
}

Vector3 ToEuler(Quaternion rotation) {
    constexpr float StraightUp = 0.99999f;
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float sinPitch = Clamp(-m[2][1], -1, 1);
    Vector3 radians{std::asin(sinPitch), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    // Near a pitch of 90 degrees, y and z turn about the same axis, so z becomes 0 and y takes the
    // whole turn.
    if (std::abs(sinPitch) > StraightUp) radians = {radians.x, std::atan2(-m[0][2], m[0][0]), 0};

    Vector3 degrees = radians * RadiansToDegrees;
    for (int axis = 0; axis < 3; ++axis) {
        // -90 becomes 270, but -0.00001 becomes 0, since adding 360 would round to 360 itself.
        if (degrees[axis] < 0) degrees[axis] = degrees[axis] < -1e-4f ? degrees[axis] + 360 : 0;
    }
    return degrees;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return NoRotation;
    Vector3 x = Normalized(glm::cross(up, z));
    // Without a usable cross product, as when forward lies along up, x comes from a fixed axis:
    // forward (0, 1, 0) gives x = (1, 0, 0).
    if (x == Vector3(0)) x = std::abs(z.x) < 0.9f ? Normalized(VectorRight - z * z.x) : VectorForward;
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace Engine
