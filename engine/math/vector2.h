/*
 * Implements 2D vector arithmetic as a small value type defined inline. Length-based operations
 * start from the float squared length; magnitude and normalized switch to double when it
 * overflows, while Angle works in double throughout. Operations return new vectors unless they are
 * in-place forms such as Normalize and the compound assignments. Clamping and min/max come from
 * scalar_math.h, and the one conversion that needs the 3D type is completed in vector3.h.
 */
#pragma once
// Two float32 components (x right, y up). Same rules as Vector3: approximate equality (squared distance
// < 1e-10), `normalized` zero at or below magnitude 1e-5, `Angle` unsigned degrees and 0 for a zero vector.
//
//   engine::Vector2 uv = engine::Vector2::Lerp(a, b, t);     // t clamped to [0, 1]
//   float deg = engine::Vector2::SignedAngle(engine::Vector2::right, dir);
#include <cmath>
#include <cstddef>

#include "engine/math/scalar_math.h"

namespace engine {

// A declaration is enough for the reference parameter below; including vector3.h here would be
// circular, as it includes this header.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kNormalizeThreshold = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z; defined in vector3.h.
    explicit constexpr Vector2(const Vector3& v);

    // Only declared here because the struct is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const Vector2 zero, one, up, down, left, right;

    // Index 0 is x and every other index is y, with no bounds check.
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : y; }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const {
        const float s = sqrMagnitude();
        // For (3e20, 4e20) the float squares are infinite, and the double path gives 5e20. NaN
        // also fails the comparison and comes out as NaN.
        return s < math::kInfinity ? std::sqrt(s)
                                   : static_cast<float>(std::sqrt(double(x) * x + double(y) * y));
    }
    Vector2 normalized() const {
        const float s = sqrMagnitude();
        if (s < math::kInfinity) {
            const float m = std::sqrt(s);
            return m > kNormalizeThreshold ? Vector2(x / m, y / m) : Vector2();
        }
        // The squares overflowed float: divide in double instead of by infinity.
        const double m = std::sqrt(double(x) * x + double(y) * y);
        // A NaN magnitude fails this test as well, so a vector with a NaN component normalises to
        // zero.
        return m > kNormalizeThreshold ? Vector2(static_cast<float>(x / m), static_cast<float>(y / m))
                                       : Vector2();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector2& s) { x *= s.x, y *= s.y; }
    constexpr void Set(float x_, float y_) { x = x_, y = y_; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // At t = 0 this is exactly a for finite input. Values outside [0, 1] extrapolate: from (0,
        // 0) to (2, 4), t = 1.5 gives (3, 6).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2), the
    // lower corner of their bounding box.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y)};
    }
    // In double, so that huge or tiny vectors neither overflow nor underflow into NaN.
    static float Angle(const Vector2& from, const Vector2& to) {
        const double denominator = std::sqrt((double(from.x) * from.x + double(from.y) * from.y) *
                                             (double(to.x) * to.x + double(to.y) * to.y));
        // Compares the product of both lengths: two vectors of length 1e-8 give 1e-16 and count as
        // having no angle.
        if (denominator < 1e-15) return 0.0f;
        double cosine = (double(from.x) * to.x + double(from.y) * to.y) / denominator;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);
        return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        const float angle = Angle(from, to);
        // The sign comes from the 2D cross product: right to up gives 1 and +90, right to down
        // gives -1 and -90. Exactly opposite vectors give 0 and stay at +180.
        return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
    }
    // A quarter turn counter-clockwise with the length kept: right becomes up.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // Expects a unit normal, since nothing divides by its length. Direction (1, -1) on normal
        // (0, 1) gives f = 2 and the result (1, 1).
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Comparing squares avoids the root for vectors already short enough, which come back
        // unchanged.
        if (sqr <= maxLength * maxLength) return v;
        const float m = std::sqrt(sqr);
        return {v.x / m * maxLength, v.y / m * maxLength};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
        const Vector2 d(target.x - current.x, target.y - current.y);
        const float sqr = d.sqrMagnitude();
        // The zero test prevents a division by zero below. A negative maxDistance skips the reach
        // test, so the point moves away from the target: from (0, 0) towards (3, 4), 2 gives (1.2,
        // 1.6) and -2 gives (-1.2, -1.6).
        if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
        const float m = std::sqrt(sqr);
        return {current.x + d.x / m * maxDistance, current.y + d.y / m * maxDistance};
    }

    constexpr Vector2& operator+=(const Vector2& o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(const Vector2& o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
inline constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
inline constexpr Vector2 operator*(const Vector2& a, float s) {
    return {a.x * s, a.y * s};
}
inline constexpr Vector2 operator*(float s, const Vector2& a) {
    return {a.x * s, a.y * s};
}
inline constexpr Vector2 operator/(const Vector2& a, float s) {
    return {a.x / s, a.y / s};
}
// Approximate: squared distance below 1e-10.
inline constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // Not transitive: points 8e-6 apart compare equal, yet two such steps, 1.6e-5, do not.
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
