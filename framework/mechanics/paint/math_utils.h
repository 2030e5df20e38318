#pragma once
// MathUtils: the spline math of waypoint paths and the meshes swept along them: cubic Bezier points,
// numbers and rotations, moving frames along a polyline, a ray-plane intersection, a point-line distance
// and a rotation of a point about an axis. Angles are degrees.
//
//   engine::Vector3 p = MathUtils::Vector3Bezier(a, a + out, b + in, b, 0.5f);
//   std::vector<engine::Vector3> normals, tangents, bitangents;
//   MathUtils::CalcVectors(samples, normals, tangents, bitangents);
//
// Contracts:
// - Bezier: u = 1 - t, u³·p0 + 3u²t·p1 + 3ut²·p2 + t³·p3; t is not clamped.
// - QuaternionBezier is de Casteljau over clamped slerps between p and nextP; its inner control points
//   reduce to slerp(p, nextP, 0.5) and nextP, so prevP and nextNextP do not change the result. It gives p
//   at stepPos <= 0 and nextP at stepPos >= 1.
// - QuaternionNormalize divides by the length whenever it is above 0; identity otherwise.
// - CalcVectors leaves the lists untouched for fewer than two points, else clears and refills them with one
//   frame per point: tangent T along the polyline, normal N = up × T (sideways), bitangent T × N. A point
//   with no direction of its own looks ahead to later points, stopping at the last one; when none gives a
//   direction its tangent is the previous point's, or (0, 0, 1) for the first.
// - RayPlaneIntersect is unguarded: a ray parallel to the plane divides by zero (callers check first).
// - PointLineDistance is the distance to the infinite line (to linePoint1 when the two points coincide),
//   never NaN: a rounding-negative radicand counts as 0.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class MathUtils {
  public:
    static engine::Vector3 Vector3Bezier(const engine::Vector3& p0, const engine::Vector3& p1,
                                         const engine::Vector3& p2, const engine::Vector3& p3, float t);
    static float FloatBezier(float p0, float p1, float p2, float p3, float t);
    static engine::Quaternion QuaternionBezier(const engine::Quaternion& p, const engine::Quaternion& prevP,
                                               const engine::Quaternion& nextP,
                                               const engine::Quaternion& nextNextP, float stepPos);
    static engine::Quaternion QuaternionNormalize(const engine::Quaternion& q);
    static void CalcVectors(const std::vector<engine::Vector3>& actKnotList, std::vector<engine::Vector3>& normalList,
                            std::vector<engine::Vector3>& tangentList, std::vector<engine::Vector3>& bitangentList);
    static engine::Vector3 RayPlaneIntersect(const engine::Vector3& point, const engine::Vector3& direct,
                                             const engine::Vector3& planeNormal, const engine::Vector3& planePoint);
    static float PointLineDistance(const engine::Vector3& point, const engine::Vector3& linePoint1,
                                   const engine::Vector3& linePoint2);
    static engine::Vector3 RotateAround(const engine::Vector3& position, const engine::Vector3& center,
                                        const engine::Vector3& axis, float angle);
};
