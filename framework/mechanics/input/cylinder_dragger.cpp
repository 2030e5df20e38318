/*
 * Maps between flat area coordinates and a cylinder's surface. Going in, an angle from local up
 * becomes an arc length in x; going out, x divided by the radius becomes the angle again, for both
 * position and rotation.
 */
#include "framework/mechanics/input/cylinder_dragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/scalar_math.h"

namespace Lum {

namespace {
constexpr float kHalfDegreeInRadians = 0.008726646f;  // pi / 360
constexpr float kMinRadius = 1e-5f;
}  // namespace

void CylinderDragger::Awake() { point = CreateRotationPoint(); }

engine::Vector3 CylinderDragger::RandomLocalPositionInArea() {
    engine::Random& random = engine::World::Current().random();
    const float a = random.Range(-angle / 2.0f, angle / 2.0f) * engine::math::kDeg2Rad;
    const float z = random.Range(-height / 2.0f, height / 2.0f);
    return engine::Vector3(-radius * std::sin(a), radius * std::cos(a), z);
}

engine::Vector3 CylinderDragger::ClosestPointInAreaByLocalPosition(const engine::Vector3& p) {
    // Half the arc's length: 180 degrees at radius 0.5 gives about 0.785, so x is held within that
    // on either side.
    const float a = angle * kHalfDegreeInRadians * radius;
    return engine::Vector3(engine::math::Clamp(p.x, -a, a), 0.0f,
                           engine::math::Clamp(p.z, -height / 2.0f, height / 2.0f));
}

engine::Vector3 CylinderDragger::ConvertTargetPositionToLocalPosition() {
    const engine::Vector3 v = PanelDragger::ConvertTargetPositionToLocalPosition();
    // Angle has no sign, so the side is taken from v.x below. The z part is left out because it
    // runs along the axis and must not tilt the result.
    float theta = std::min(angle / 2.0f, engine::Vector3::Angle(engine::Vector3(v.x, v.y, 0.0f), engine::Vector3(0, 1, 0)));
    if (v.x < 0.0f) theta = -theta;
    return engine::Vector3(radius * theta * engine::math::kDeg2Rad, 0.0f, v.z);
}

engine::Vector3 CylinderDragger::ConvertLocalPositionToTargetPosition(const engine::Vector3& p) {
    const float r = radius;
    // Written as a negated comparison so that a NaN radius is caught too.
    if (!(std::fabs(r) >= kMinRadius)) return transform().TransformPoint(engine::Vector3());
    const float turn = p.x / r;
    return transform().TransformPoint(engine::Vector3(r * std::sin(turn), r * std::cos(turn), p.z));
}

engine::Quaternion CylinderDragger::ConvertLocalPositionToTargetRotation(const engine::Vector3& p) {
    engine::Transform* child = point.Get();
    if (child == nullptr || !(std::fabs(radius) >= kMinRadius))
        return PanelDragger::ConvertLocalPositionToTargetRotation(p);
    // Negative because a positive turn about z tips up towards -x, while positive x must lean it
    // towards +x. Setting the child's local angles and reading its world rotation includes the
    // rotation of its parents.
    child->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -(p.x / radius) * engine::math::kRad2Deg));
    return child->rotation();
}

}  // namespace Lum
