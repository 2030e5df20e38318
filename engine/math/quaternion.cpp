/*
 * Makes rotations from angles, axes, directions and bases, reads angles back, and interpolates
 * between rotations. Most of the work is done in double on Quatd and narrowed by ToFloat at the
 * end. Slerp and RotateTowards only limit t before calling SlerpUnclamped. LookRotation builds a
 * basis for FromMatrix, or falls back on FromToRotation, which in turn uses AngleAxis for opposite
 * directions.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

struct Quatd {
    double x, y, z, w;
};

// Hamilton product: the result turns by b first, then by a. Swapping the arguments gives a
// different rotation.
Quatd Mul(const Quatd& a, const Quatd& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(const Quatd& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// Angle in degrees wrapped into [0, 360); a value that rounds to 360 in float reads 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign, so -90 stays -90 and is lifted to 270. An input of -1e-9 becomes just
    // under 360, which the cast rounds up to 360 and the last test resets to 0.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    d += 0.0;  // -0 reads 0
    float f = static_cast<float>(d);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

// Rotation from an orthonormal basis given as matrix m[row][col] (columns: right, up, forward).
Quaternion FromMatrix(const double m[3][3]) {
    Quatd q{};
    const double trace = m[0][0] + m[1][1] + m[2][2];
    // s is four times the component that gets 0.25 * s. The branches choose one that is large
    // enough, about 0.5 or more, so the divisions never meet a tiny s. Identity has trace 3, s = 4
    // and w = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        q = {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        q = {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
    }
    return Quaternion::Normalize(ToFloat(q));
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const double hx = xDegrees * kDegToRadD * 0.5;
    const double hy = yDegrees * kDegToRadD * 0.5;
    const double hz = zDegrees * kDegToRadD * 0.5;
    const Quatd qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    const Quatd qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    const Quatd qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    // Turns about z first, then x, then y. eulerAngles reads its matrix terms for this same order,
    // so the two must change together.
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix of the normalised quaternion, in double so that exact turns read back exactly.
    const double qx = x, qy = y, qz = z, qw = w;
    const double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n == 0.0) return {};
    // Putting 1 / n into the factor normalises without a square root; the zero quaternion has left
    // above.
    const double s = 2.0 / n;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);

    // Rounding can push -m12 slightly past 1, where asin gives NaN. x lies within -90 to 90 before
    // wrapping, so -30 reads 330.
    const double ex = std::asin(std::clamp(-m12, -1.0, 1.0));
    double ey = 0.0;
    double ez = 0.0;
    // With x at 90 or -90 degrees, y and z turn about the same line and the terms used in the
    // other branch vanish. The whole turn goes to y and z stays 0: Euler(90, 30, 10) reads back as
    // (90, 20, 0).
    if (1.0 - std::fabs(m12) <= 1e-6) {
        ey = std::atan2(-m20, m00);
    } else {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {WrapDegrees(ex * kRadToDegD), WrapDegrees(ey * kRadToDegD), WrapDegrees(ez * kRadToDegD)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length <= Vector3::kNormalizeThreshold) return identity;
    const double half = degrees * kDegToRadD * 0.5;
    // Dividing by the length here lets the caller pass an axis that is not normalised.
    const double s = std::sin(half) / length;
    return ToFloat({ax * s, ay * s, az * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    // The sign of w is kept, so the angle can exceed 180: w = -0.5 gives 240 degrees.
    const double angle = 2.0 * std::acos(w);
    const double s = std::sqrt(1.0 - w * w);
    // s is the sine of the half angle. Near zero the axis cannot be recovered, so no turn, or a
    // full one, reports 0 about right.
    if (s < 1e-6) {
        degrees = 0.0f;
        axis = Vector3::right;
        return;
    }
    degrees = static_cast<float>(angle * kRadToDegD);
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    // In double throughout: near anti-parallel vectors the half-way quaternion's w is tiny.
    const double fl = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double tl = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    // Written as negated comparisons so that a NaN length also gives identity.
    if (!(fl > Vector3::kNormalizeThreshold) || !(tl > Vector3::kNormalizeThreshold)) return identity;
    const double fx = from.x / fl, fy = from.y / fl, fz = from.z / fl;
    const double tx = to.x / tl, ty = to.y / tl, tz = to.z / tl;
    const double d = fx * tx + fy * ty + fz * tz;
    if (d >= 1.0 - 1e-12) return identity;
    if (d <= -1.0 + 1e-12) {
        const Vector3 f = from.normalized();
        // Any axis perpendicular to f serves for a half turn. When f runs along right this cross
        // product vanishes, so up is used instead.
        Vector3 axis = Vector3::Cross(f, Vector3::right);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(f, Vector3::up);
        return AngleAxis(180.0f, axis);
    }
    // The half-way quaternion: (f x t, 1 + f.t) normalised is the shortest turn from f to t.
    const Quatd q{fy * tz - fz * ty, fz * tx - fx * tz, fx * ty - fy * tx, 1.0 + d};
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return ToFloat({q.x / n, q.y / n, q.z / n, q.w / n});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    const Vector3 r = Vector3::Cross(upwards, f).normalized();
    // Reached when upwards is zero or parallel to forward and fixes no roll; the shortest turn
    // from the forward axis is used.
    if (r == Vector3::zero) return FromToRotation(Vector3::forward, f);
    const Vector3 u = Vector3::Cross(f, r);
    const double m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return FromMatrix(m);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal, which makes RotateTowards
    // return its target.
    if (d > 0.999999f) return 0.0f;
    return std::acos(d) * 2.0f * math::kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double d = static_cast<double>(a.x) * bx + a.y * by + a.z * bz + a.w * bw;
    // Take the short way round.
    if (d < 0.0) bx = -bx, by = -by, bz = -bz, bw = -bw, d = -d;
    double wa = 1.0 - t;
    double wb = t;
    // For close rotations sin(theta) nears zero, so the linear weights stay and the final
    // Normalize restores unit length. At theta 60 degrees and t = 0.5, both weights are 0.577.
    if (d < 0.9995) {
        const double theta = std::acos(std::min(d, 1.0));
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quatd q{wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz, wa * a.w + wb * bw};
    return Normalize(ToFloat(q));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = math::Clamp01(t);
    // Flips b for the short way round, as SlerpUnclamped does. Blending linearly and normalising
    // skips the trigonometry, but the turning speed varies with t.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below from meeting zero.
    if (angle == 0.0f) return to;
    // The cap prevents overshoot: 30 of 90 degrees gives t = 1/3. A negative maxDegrees is not
    // limited and turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
