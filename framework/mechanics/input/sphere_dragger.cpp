/*
 * Maps flat area coordinates, measured as arc lengths, to points on a sphere and back. Dividing a
 * coordinate by the radius gives a turn in radians, which is the link between the clamping, the
 * two position conversions and the rotation.
 */
#include "framework/mechanics/input/sphere_dragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/scalar_math.h"

namespace Lum {

namespace {
constexpr float kHalfDegreeInRadians = 0.008726646f;  // pi / 360
constexpr float kMaxTurn = 1.5550884f;                // 89.1 degrees: the tangent stays finite
constexpr float kMinRadius = 1e-5f;

float SignedLimitedAngle(float side, float up, float limit) {
    // Angle returns an unsigned value, so the sign is put back from the side component after
    // limiting.
    float a = std::min(limit, engine::Vector3::Angle(engine::Vector3(side, up, 0.0f), engine::Vector3(0, 1, 0)));
    return side < 0.0f ? -a : a;
}
}  // namespace

void SphereDragger::Awake() { point = CreateRotationPoint(); }

engine::Vector3 SphereDragger::RandomLocalPositionInArea() {
    engine::Random& random = engine::World::Current().random();
    const float a = random.Range(-xAngle / 2.0f, xAngle / 2.0f);
    const float b = random.Range(-zAngle / 2.0f, zAngle / 2.0f);
    const engine::Vector3 top(0.0f, radius, 0.0f);
    return engine::Quaternion::AngleAxis(b, engine::Vector3::right) *
           (engine::Quaternion::AngleAxis(a, engine::Vector3::forward) * top);
}

engine::Vector3 SphereDragger::ClosestPointInAreaByLocalPosition(const engine::Vector3& p) {
    // Half the span in radians times the radius is the longest arc: 180 degrees at radius 0.5
    // allows about 0.785 either way.
    const float a = xAngle * kHalfDegreeInRadians * radius;
    const float c = zAngle * kHalfDegreeInRadians * radius;
    return engine::Vector3(engine::math::Clamp(p.x, -a, a), 0.0f, engine::math::Clamp(p.z, -c, c));
}

engine::Vector3 SphereDragger::ConvertTargetPositionToLocalPosition() {
    const engine::Vector3 v = PanelDragger::ConvertTargetPositionToLocalPosition();
    const float alpha = SignedLimitedAngle(v.x, v.y, xAngle / 2.0f);
    const float beta = SignedLimitedAngle(v.z, v.y, zAngle / 2.0f);
    return engine::Vector3(alpha * engine::math::kDeg2Rad * radius, 0.0f, beta * engine::math::kDeg2Rad * radius);
}

engine::Vector3 SphereDragger::ConvertLocalPositionToTargetPosition(const engine::Vector3& p) {
    const float r = radius;
    // The negated comparison also catches a NaN radius, and it comes before the divisions by r.
    if (!(std::fabs(r) >= kMinRadius)) return transform().TransformPoint(engine::Vector3());
    const float t = std::tan(engine::math::Clamp(p.x / r, -kMaxTurn, kMaxTurn));
    const float zTurn = p.z / r;
    const float c = std::cos(zTurn);
    // This scale puts the point at distance r from the centre. For r = 0.5, p.x = 0.3927 and p.z =
    // 0, t is 1 and s is 0.354, giving (0.354, 0.354, 0).
    const float s = r / std::sqrt((t * c) * (t * c) + 1.0f);
    const engine::Vector3 w(0.0f, s * std::cos(zTurn), s * std::sin(zTurn));
    // Past a quarter turn in z, w.y changes sign; the absolute value keeps x on the side of its
    // own turn.
    return transform().TransformPoint(engine::Vector3(t * std::fabs(w.y), w.y, w.z));
}

engine::Quaternion SphereDragger::ConvertLocalPositionToTargetRotation(const engine::Vector3& p) {
    engine::Transform* child = point.Get();
    if (child == nullptr || !(std::fabs(radius) >= kMinRadius))
        return PanelDragger::ConvertLocalPositionToTargetRotation(p);
    // Starting from identity keeps twist from earlier calls out of the result.
    child->SetRotation(engine::Quaternion::identity);
    child->SetUp(ConvertLocalPositionToTargetPosition(p) - child->position());
    return child->rotation();
}

}  // namespace Lum
