/*
 * Implements 3D vector arithmetic inline, mirroring the 2D type and adding cross products,
 * projection and rotation towards a target. Most operations stay in float; lengths that overflow,
 * angles and RotateTowards go through double and narrow at the end. Several methods build on
 * others: SignedAngle takes its size from Angle and its sign from Cross, ProjectOnPlane subtracts
 * Project, and RotateTowards hands vectors without a usable direction to MoveTowards. The header
 * also completes the conversion that vector2.h only declares, so code using that conversion must
 * include this one.
 */
#pragma once
// Three float32 components. Axes: x right, y up, z forward (left-handed).
// Equality is approximate (squared distance < 1e-10); `normalized` is zero when the magnitude is at or
// below 1e-5; `Angle` is unsigned degrees, 0 when either vector is (nearly) zero.
//
//   engine::Vector3 step = (target - position).normalized() * speed * dt;
//   float turned = engine::Vector3::Angle(engine::Vector3::forward, heading);
#include <cmath>
#include <cstddef>

#include "engine/math/scalar_math.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Besides normalized, RotateTowards uses this limit to decide whether a vector has a direction
    // at all.
    static constexpr float kNormalizeThreshold = 1e-5f;

    constexpr Vector3() = default;
    // With z defaulted, two numbers make a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, as is the conversion back, so that 2D and 3D values never mix silently.
    explicit constexpr Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static const Vector3 zero, one, up, down, left, right, forward, back;

    // Any index other than 0 or 1 reads z; there is no bounds check.
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const {
        const float s = sqrMagnitude();
        // The float squares overflow once a component passes about 1.8e19, although the length
        // itself may still fit in a float; only then is the double path needed.
        return s < math::kInfinity
                   ? std::sqrt(s)
                   : static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
    }
    Vector3 normalized() const {
        const float s = sqrMagnitude();
        if (s < math::kInfinity) {
            const float m = std::sqrt(s);
            return m > kNormalizeThreshold ? Vector3(x / m, y / m, z / m) : Vector3();
        }
        // The squares overflowed float: divide in double instead of by infinity.
        const double m = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
        return m > kNormalizeThreshold
                   ? Vector3(static_cast<float>(x / m), static_cast<float>(y / m), static_cast<float>(z / m))
                   : Vector3();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector3& s) { x *= s.x, y *= s.y, z *= s.z; }
    constexpr void Set(float x_, float y_, float z_) { x = x_, y = y_, z = z_; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order matters, as swapping a and b flips the sign. Right cross up gives (0, 0, 1),
        // which is forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping t keeps the result between the end points; LerpUnclamped continues past them.
        return LerpUnclamped(a, b, math::Clamp01(t));
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z)};
    }
    // In double, so that huge or tiny vectors neither overflow nor underflow into NaN.
    static float Angle(const Vector3& from, const Vector3& to) {
        const double denominator =
            std::sqrt((double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z) *
                      (double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z));
        // Also keeps the division below away from zero when either vector has no length.
        if (denominator < 1e-15) return 0.0f;
        double cosine = (double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z) / denominator;
        cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);
        return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
    }
    // Angle with the sign of the turn about `axis` (positive: clockwise looking along the axis).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        const float angle = Angle(from, to);
        // Only the side that axis points to matters, not its length. Forward to right crosses to
        // (0, 1, 0), so the angle is +90 about up and -90 about down. The size is the full angle
        // between the vectors, not the angle seen in the plane perpendicular to axis.
        return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        if (sqr <= maxLength * maxLength) return v;
        // Reached only when the vector is too long: (0, 3, 4) with maxLength 2 has m = 5 and
        // becomes (0, 1.2, 1.6).
        const float m = std::sqrt(sqr);
        return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        const Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        const float sqr = d.sqrMagnitude();
        // Returning target itself ends the motion exactly there, without overshoot or rounding
        // residue, so repeated calls settle.
        if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
        const float m = std::sqrt(sqr);
        return {current.x + d.x / m * maxDistance, current.y + d.y / m * maxDistance,
                current.z + d.z / m * maxDistance};
    }
    // Turns current's direction towards target's by at most maxRadians about their common normal (about
    // world up, positively, when they point opposite ways; about world right when they are also vertical)
    // and moves its length towards target's by at most maxMagnitudeDelta. A (nearly) zero vector on either
    // side: MoveTowards.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians,
                                 float maxMagnitudeDelta) {
        // Direction and length are handled separately: both vectors are split into a unit
        // direction and a magnitude, each part is stepped by its own limit, and the two are
        // multiplied together at the end.
        const double cm = std::sqrt(double(current.x) * current.x + double(current.y) * current.y +
                                    double(current.z) * current.z);
        const double tm = std::sqrt(double(target.x) * target.x + double(target.y) * target.y +
                                    double(target.z) * target.z);
        if (cm <= kNormalizeThreshold || tm <= kNormalizeThreshold)
            return MoveTowards(current, target, maxMagnitudeDelta);
        const double c[3] = {current.x / cm, current.y / cm, current.z / cm};
        const double t[3] = {target.x / tm, target.y / tm, target.z / tm};
        double dot = c[0] * t[0] + c[1] * t[1] + c[2] * t[2];
        // Keeps acos in its domain when rounding carries the dot product of two unit vectors past
        // 1 or -1.
        dot = dot > 1.0 ? 1.0 : (dot < -1.0 ? -1.0 : dot);
        const double angle = std::acos(dot);
        const double delta = tm - cm;
        // Steps the length by the difference, limited both ways: with a limit of 3, going from 2
        // to 10 gives 5 and going from 10 to 2 gives 7.
        const double length =
            cm + (delta > maxMagnitudeDelta ? maxMagnitudeDelta : (delta < -maxMagnitudeDelta ? -maxMagnitudeDelta : delta));
        // Starts as the target direction and is replaced only if the remaining angle exceeds the
        // limit, so the final step lands on that direction without rotation error.
        double d[3] = {t[0], t[1], t[2]};
        if (angle > maxRadians) {
            // The axis is current cross target, which makes a positive turn lead towards target.
            // Forward towards right gives (0, 1, 0).
            double k[3] = {c[1] * t[2] - c[2] * t[1], c[2] * t[0] - c[0] * t[2], c[0] * t[1] - c[1] * t[0]};
            double kk = k[0] * k[0] + k[1] * k[1] + k[2] * k[2];
            // For unit vectors kk is the squared sine of the angle, so this catches sines below
            // 1e-6, where the cross product is too short to give a reliable axis.
            if (kk < 1e-12) {
                // Opposite: world up made perpendicular to current, or world right when current is vertical.
                k[0] = -c[1] * c[0], k[1] = 1.0 - c[1] * c[1], k[2] = -c[1] * c[2];
                kk = k[0] * k[0] + k[1] * k[1] + k[2] * k[2];
                // With current along y the perpendicular part of up vanishes too, leaving right as
                // the axis.
                if (kk < 1e-12) k[0] = 1, k[1] = 0, k[2] = 0, kk = 1;
            }
            // The rotation below needs a unit axis; kk is at least 1e-12 here, so the root is
            // never zero.
            const double inv = 1.0 / std::sqrt(kk);
            for (double& v : k) v *= inv;
            // Axis cross current: the direction in which current starts to move, at right angles
            // to both.
            const double kc[3] = {k[1] * c[2] - k[2] * c[1], k[2] * c[0] - k[0] * c[2], k[0] * c[1] - k[1] * c[0]};
            const double cs = std::cos(double(maxRadians));
            const double sn = std::sin(double(maxRadians));
            // Close to zero, because each choice of axis is perpendicular to current; the term
            // completes the general formula.
            const double kd = k[0] * c[0] + k[1] * c[1] + k[2] * c[2];
            // Rodrigues' rotation of c about k. Forward turned 30 degrees towards right has c =
            // (0, 0, 1) and kc = (1, 0, 0), giving about (0.5, 0, 0.866).
            for (int i = 0; i < 3; ++i) d[i] = c[i] * cs + kc[i] * sn + k[i] * kd * (1.0 - cs);
        }
        return {static_cast<float>(d[0] * length), static_cast<float>(d[1] * length),
                static_cast<float>(d[2] * length)};
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        // A normal shorter than about 3.2e-8 has no usable direction; the projection is then zero,
        // and ProjectOnPlane returns v unchanged.
        if (sqr < 1e-15f) return {};
        // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) onto
        // (2, 0, 0) gives d = 6 / 4 = 1.5 and the result (3, 0, 0).
        const float d = Dot(v, onNormal) / sqr;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removing the part along the normal leaves the part in the plane: (3, 4, 0) with normal
        // (2, 0, 0) leaves (0, 4, 0).
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // Unlike Project, this does not divide by the normal's squared length, so the normal must
        // be a unit vector for a true mirror image.
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }

    constexpr Vector3& operator+=(const Vector3& o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(const Vector3& o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }
};

// Placed after the struct because reading v.x and v.y needs the complete type.
inline constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

inline constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
inline constexpr Vector3 operator*(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline constexpr Vector3 operator*(float s, const Vector3& a) {
    return {a.x * s, a.y * s, a.z * s};
}
inline constexpr Vector3 operator/(const Vector3& a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
// Approximate: squared distance below 1e-10.
inline constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // NaN in either vector makes the comparison false, so such a vector does not even equal
    // itself.
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
