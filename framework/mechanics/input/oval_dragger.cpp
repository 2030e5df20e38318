/*
 * Bounds the drag area by a curve read around the up axis; random points and clamping use the same
 * angle fraction, so they share one outline.
 */
#include "framework/mechanics/input/oval_dragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/scalar_math.h"

namespace Lum {

engine::Vector3 OvalDragger::RandomLocalPositionInArea() {
    engine::Random& random = engine::World::Current().random();
    const float degrees = random.Range(0.0f, 360.0f);
    const float r = random.Range(0.0f, radius);
    const float s = curve.Evaluate(degrees / 360.0f) * r;
    const float a = degrees * engine::math::kDeg2Rad;
    return engine::Vector3(s * std::sin(a), 0.0f, s * std::cos(a));
}

engine::Vector3 OvalDragger::ClosestPointInAreaByLocalPosition(const engine::Vector3& p) {
    const float m = std::sqrt(p.x * p.x + p.z * p.z);
    const float theta = engine::Vector3::Angle(engine::Vector3(p.x, 0.0f, p.z), engine::Vector3(0.0f, 0.0f, 1.0f));
    // Angle gives only 0 to 180, so the sign of x picks the half: straight left has theta 90 and
    // reads the curve at (360 - 90) / 360 = 0.75.
    const float u = p.x >= 0.0f ? theta / 360.0f : (360.0f - theta) / 360.0f;
    const float length = std::min(radius * curve.Evaluate(u), m);
    // Near the centre there is no direction to divide by; the negated test also catches a NaN
    // length.
    if (!(m > 1e-5f)) return engine::Vector3();
    return engine::Vector3(p.x / m * length, 0.0f, p.z / m * length);
}

engine::Vector3 OvalDragger::ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) {
    return PanelDragger::ConvertLocalPositionToTargetPosition(localPosition);
}

}  // namespace Lum
