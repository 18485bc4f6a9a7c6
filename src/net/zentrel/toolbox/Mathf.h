/*
 * Supplies the float constants, scalar helpers and three-part vector that the motion code
 * calculates with. Vector3f is a plain value: its operators return new vectors, apart from +=, and
 * its interpolation applies the scalar Lerp to each part. Division is unchecked and follows
 * floating-point rules, so a zero divisor gives infinity or not-a-number.
 */
#pragma once

#include <cmath>
#include <functional>
#include <limits>

namespace Zentrel {

struct Mathf {
    static constexpr float PI = 3.1415927f;
    static constexpr float TwoPI = 6.2831855f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -Infinity;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive float that this processor does not flush to zero.
    static inline const float Epsilon = [] {
        // Being volatile, the value is really read at run time, so the processor's current flush
        // mode decides the comparison below.
        const volatile float subnormal = std::numeric_limits<float>::denorm_min();
        return subnormal == 0 ? std::numeric_limits<float>::min() : subnormal;
    }();

    // If either argument is not a number the comparison is false and b is returned, so the order
    // of the arguments matters; the same goes for Max.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    /// t is limited to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * (t < 0 ? 0 : Min(t, 1)); }
};

struct Vector3f {
    static constexpr Vector3f From(float x, float y, float z) { return {x, y, z}; }
    static constexpr Vector3f From(Vector3f src) { return src; }
    static constexpr float Dot(Vector3f a, Vector3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3f Lerp(Vector3f a, Vector3f b, float t) {
        return {Mathf::Lerp(a.x, b.x, t), Mathf::Lerp(a.y, b.y, t), Mathf::Lerp(a.z, b.z, t)};
    }

    constexpr Vector3f operator+(Vector3f other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3f operator-(Vector3f other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3f operator-() const { return {-x, -y, -z}; }
    constexpr Vector3f operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3f operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3f& operator+=(Vector3f other) { return *this = *this + other; }
    // Compares the parts exactly, without tolerance; a vector holding not-a-number is unequal even
    // to itself.
    constexpr bool operator==(const Vector3f&) const = default;

    // Enough for comparing distances, if the other side is squared too, and it saves the root.
    constexpr float LengthSqr() const { return Dot(*this, *this); }
    float Length() const { return std::sqrt(LengthSqr()); }
    /// Not a number for the zero vector.
    Vector3f Normal() const { return *this / Length(); }
    int GetHashCode() const {
        const std::hash<float> hash;
        // The different shifts make the order of the parts count, so that swapping x and y usually
        // changes the hash.
        return static_cast<int>(hash(x) ^ (hash(y) << 2) ^ (hash(z) >> 2));
    }

    float x = 0;
    float y = 0;
    float z = 0;
};

using Vector3 = Vector3f;

}  // namespace Zentrel
