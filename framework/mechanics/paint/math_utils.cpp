/*
 * Computes points, rotations and moving frames for curves and polylines from its arguments alone,
 * with no state kept between calls. The Bezier methods evaluate one segment at one parameter
 * value, while CalcVectors walks a whole list of points and writes three parallel lists.
 * CalcVectors depends on the two small helpers to agree on what counts as no direction:
 * EndDirection leaves a tiny difference unnormalised so that IsZero still recognises it
 * afterwards.
 */
#include "framework/mechanics/paint/math_utils.h"

#include <cmath>

using engine::Quaternion;
using engine::Vector3;

namespace {

// Compared with squared lengths, so the limit on the length itself is 0.00001.
constexpr float kEqualSqr = 1e-10f;  // two vectors are equal below this squared distance

bool IsZero(const Vector3& v) {
    return v.sqrMagnitude() < kEqualSqr;
}

// An end point's direction: normalised, or the raw difference when it is vanishingly small.
Vector3 EndDirection(const Vector3& difference) {
    // Doubling the difference halves the limit, so the raw value comes back only below a length of
    // 0.000005. That is under the limit of IsZero, which is what sends CalcVectors looking ahead.
    return (difference * 2.0f).sqrMagnitude() < kEqualSqr ? difference : difference.normalized();
}

}  // namespace

// The four weights add up to 1 for every t. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vector3 MathUtils::Vector3Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// With p0 = p1 = 0 and p2 = p3 = 1, t = 0.25 gives 0.140625 + 0.015625 = 0.15625, a slow start.
float MathUtils::FloatBezier(float p0, float p1, float p2, float p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Quaternion MathUtils::QuaternionNormalize(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The negated test also catches a NaN length, which a plain length <= 0 would let through to
    // the division.
    if (!(length > 0.0f)) return Quaternion::identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion MathUtils::QuaternionBezier(const Quaternion& p, const Quaternion& prevP, const Quaternion& nextP,
                                       const Quaternion& nextNextP, float stepPos) {
    auto s = [](const Quaternion& a, const Quaternion& b, float f) { return Quaternion::Slerp(a, b, f); };
    auto n = [](const Quaternion& q) { return QuaternionNormalize(q); };
    // The factor 2 is clamped to 1, so the inner slerp ends on p and a lies halfway from p to
    // nextP. The same clamping makes b end on nextP.
    const Quaternion a = n(s(s(prevP, p, 2.0f), nextP, 0.5f));
    const Quaternion b = n(s(n(s(s(p, nextP, 2.0f), nextNextP, 0.5f)), nextP, 2.0f));
    const float t = stepPos;
    // Three rounds of slerp reduce four control rotations to one. For p at 0 and nextP at 90
    // degrees about one axis, a is 45 and b is 90; at t = 0.5 the rounds give 22.5, 67.5, 90, then
    // 45, 78.75, then 61.875 degrees.
    const Quaternion c1 = s(p, a, t), c2 = s(a, b, t), c3 = s(b, nextP, t);
    const Quaternion d1 = s(c1, c2, t), d2 = s(c2, c3, t);
    return s(d1, d2, t);
}

void MathUtils::CalcVectors(const std::vector<Vector3>& actKnotList, std::vector<Vector3>& normalList,
                            std::vector<Vector3>& tangentList, std::vector<Vector3>& bitangentList) {
    const std::size_t n = actKnotList.size();
    if (n <= 1) return;
    // The points are read by reference after these clears, so actKnotList must not be one of the
    // three output lists.
    normalList.clear();
    tangentList.clear();
    bitangentList.clear();
    normalList.reserve(n);
    tangentList.reserve(n);
    bitangentList.reserve(n);
    const std::vector<Vector3>& k = actKnotList;
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 tangent;
        if (i == 0) {
            tangent = EndDirection(k[1] - k[0]);
        } else if (i == n - 1) {
            tangent = EndDirection(k[n - 1] - k[n - 2]);
        } else {
            // Both segments are normalised before they are added, so the tangent halves the corner
            // whatever their lengths. Directions (1, 0, 0) and (0, 0, 1) give about (0.707, 0,
            // 0.707).
            const Vector3 a = (k[i] - k[i - 1]).normalized();
            const Vector3 b = (k[i + 1] - k[i]).normalized();
            const Vector3 sum = a + b;
            // When the path turns straight back the two directions cancel, and the outgoing one is
            // used.
            tangent = IsZero(sum) ? b : sum.normalized();
        }
        // The look-ahead stops at the last point; with no direction left the previous frame carries on.
        for (std::size_t j = i + 2; IsZero(tangent) && j < n; ++j) tangent = (k[j] - k[i]).normalized();
        if (IsZero(tangent)) tangent = tangentList.empty() ? Vector3(0, 0, 1) : tangentList.back();
        Vector3 up(0, 1, 0);
        // A vertical tangent is parallel to the usual up vector and their cross product would
        // vanish. The slight tilt gives (-0.01, 0, 0) for a tangent pointing up, which normalises
        // to (-1, 0, 0); pointing down gives (1, 0, 0).
        if (IsZero(tangent - Vector3::up) || IsZero(tangent - Vector3::down)) up = Vector3(0, 1, 0.01f);
        const Vector3 normal = Vector3::Cross(up, tangent).normalized();
        normalList.push_back(normal);
        tangentList.push_back(tangent);
        // Tangent and normal are perpendicular here, so unit inputs need no further normalising.
        // Tangent (0, 0, 1) gives normal (1, 0, 0) and bitangent (0, 1, 0).
        bitangentList.push_back(Vector3::Cross(tangent, normal));
    }
}

Vector3 MathUtils::RayPlaneIntersect(const Vector3& point, const Vector3& direct, const Vector3& planeNormal,
                                     const Vector3& planePoint) {
    // t counts multiples of direct, which need not be a unit vector. From height 10 with direct
    // (0, -2, 0) and a floor at 0, t is -10 / -2 = 5. A negative t is accepted, so the result can
    // lie behind the start point.
    const float t = Vector3::Dot(planePoint - point, planeNormal) / Vector3::Dot(direct, planeNormal);
    return point + direct * t;
}

float MathUtils::PointLineDistance(const Vector3& point, const Vector3& linePoint1, const Vector3& linePoint2) {
    const Vector3 d = (linePoint1 - linePoint2).normalized();
    const Vector3 v = point - linePoint1;
    const float along = Vector3::Dot(v, d);
    // Pythagoras: the squared offset less its squared part along the line. An offset of length 5
    // with 3 along the line leaves sqrt(25 - 9) = 4.
    const float radicand = v.sqrMagnitude() - along * along;
    return radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
}

Vector3 MathUtils::RotateAround(const Vector3& position, const Vector3& center, const Vector3& axis, float angle) {
    // The offset from the centre is rotated and then put back, so the distance to the centre is
    // kept.
    return center + Quaternion::AngleAxis(angle, axis) * (position - center);
}
