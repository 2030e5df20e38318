/*
 * Provides a four-float value type with component-wise arithmetic that is constexpr except where a
 * square root is needed. Lengths start from the float sum of squares and are recomputed in double
 * when that sum overflows, and Distance and normalization share this behaviour. In-place members
 * change the object, while the static and free functions return new values. Equality is tolerant
 * and is built on subtraction and the squared length.
 */
#pragma once
// Four float32 components (matrix columns, blended parameters). Same rules as Vector3: approximate
// equality (squared distance < 1e-10) and `normalized` zero at or below magnitude 1e-5.
//
//   engine::Vector4 column = matrix.GetColumn(3);
//   engine::Vector4 mid = engine::Vector4::Lerp(a, b, 0.5f);
#include <cmath>
#include <cstddef>

#include "engine/math/scalar_math.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Compared with the magnitude itself, not with its square, in both branches of normalized().
    static constexpr float kNormalizeThreshold = 1e-5f;

    constexpr Vector4() = default;
    // Not explicit, so the operators below can return braced lists; an omitted z or w becomes 0.
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    explicit constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    // Only declared here, because a static member of the struct's own type cannot be initialized
    // while the type is incomplete; the constexpr definitions follow the struct.
    static const Vector4 zero, one;

    // There is no range check: index 3 and everything above it select w, so index 7 also reads or
    // writes w.
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const {
        const float s = sqrMagnitude();
        // With x = 1e20 the float square would be 1e40, beyond the float limit of about 3.4e38, so
        // s is infinite and the double sum recovers 1e20. A NaN also fails this test and comes out
        // as NaN.
        return s < math::kInfinity ? std::sqrt(s)
                                   : static_cast<float>(std::sqrt(double(x) * x + double(y) * y +
                                                                  double(z) * z + double(w) * w));
    }
    Vector4 normalized() const {
        const float s = sqrMagnitude();
        if (s < math::kInfinity) {
            const float m = std::sqrt(s);
            return m > kNormalizeThreshold ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
        }
        // The squares overflowed float: divide in double instead of by infinity.
        const double m = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
        // A NaN length fails this comparison too, so a vector with a NaN component normalizes to
        // zero.
        return m > kNormalizeThreshold ? Vector4(static_cast<float>(x / m), static_cast<float>(y / m),
                                                 static_cast<float>(z / m), static_cast<float>(w / m))
                                       : Vector4();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector4& s) { x *= s.x, y *= s.y, z *= s.z, w *= s.w; }
    constexpr void Set(float x_, float y_, float z_, float w_) { x = x_, y = y_, z = z_, w = w_; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    // A t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8, where Lerp
    // clamps t to 1 and gives 6.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z), math::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z), math::Max(a.w, b.w)};
    }

    constexpr Vector4& operator+=(const Vector4& o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(const Vector4& o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    // The divisor is not checked: dividing by 0 turns nonzero components into infinities and zero
    // components into NaN.
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

inline constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
inline constexpr Vector4 operator*(const Vector4& a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline constexpr Vector4 operator*(float s, const Vector4& a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline constexpr Vector4 operator/(const Vector4& a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// Approximate: squared distance below 1e-10.
inline constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // A difference of 9e-6 on one axis is equal (8.1e-11), one of 1.1e-5 is not (1.21e-10).
    // Equality is therefore not transitive: of three values spaced 9e-6 apart, neighbours match
    // but the outer two differ, so do not rely on it for hashing or grouping.
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
