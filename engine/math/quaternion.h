#pragma once
// Rotation as a float32 unit quaternion (x, y, z, w). The product is Hamilton's: `a * b` applies b first,
// then a; `q * v` rotates a vector. Axes are left-handed (x right, y up, z forward): a positive turn
// about y turns forward toward right.
// `Euler(x, y, z)` in degrees applies z, then x, then y (Ry * Rx * Rz); `eulerAngles()` reads the three
// back, each in [0, 360), from the rotation matrix m(row, col):
//   x = asin(-m(1,2)), y = atan2(m(0,2), m(2,2)), z = atan2(m(1,0), m(1,1)),
// and at gimbal lock (|m(1,2)| within 1e-6 of 1) z = 0 and y = atan2(-m(2,0), m(0,0)).
// `AngleAxis` of a zero axis and `FromToRotation` with a zero vector give identity; anti-parallel vectors
// turn 180 degrees about from x right (or from x up when that is near zero).
//
//   engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
//   engine::Vector3 dir = turn * engine::Vector3::forward;   // (1, 0, 0)
//   engine::Vector3 angles = (turn * other).eulerAngles();
#include <cmath>

#include "engine/math/scalar_math.h"
#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed is identity

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Conjugate over the squared norm: the exact inverse even of a non-unit quaternion.
    static Quaternion Inverse(const Quaternion& q) {
        const float n = Dot(q, q);
        if (n == 0.0f) return {-q.x, -q.y, -q.z, q.w};
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    // A (nearly) zero quaternion normalises to identity.
    static Quaternion Normalize(const Quaternion& q) {
        const float m = std::sqrt(Dot(q, q));
        if (m < 1e-5f) return {};
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    Quaternion inverse() const { return Inverse(*this); }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 eulerAngles() const;
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in degrees and unit axis; identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose forward is `forward` and whose up is as close to `upwards` as it can be.
    // A zero forward gives identity; `upwards` parallel to forward falls back to the shortest turn.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Unsigned angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised, t clamped
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

inline constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v' = v + w t + u x t with t = 2 (u x v): the sandwich product q v q* for a unit q.
inline constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation within float precision: dot above 1 - 1e-6 (q and -q count as different).
inline constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}

}  // namespace engine
