/*
 * Supplies the disc's area rules to the panel dragger: random points and clamping to the radius,
 * both with y at 0.
 */
#include "framework/mechanics/input/circle_dragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/scalar_math.h"

namespace Lum {

engine::Vector3 CircleDragger::RandomLocalPositionInArea() {
    engine::Random& random = engine::World::Current().random();
    const float r = random.Range(0.0f, radius);
    // The angle runs from +z towards +x.
    const float a = random.Range(0.0f, 360.0f) * engine::math::kDeg2Rad;
    return engine::Vector3(r * std::sin(a), 0.0f, r * std::cos(a));
}

engine::Vector3 CircleDragger::ClosestPointInAreaByLocalPosition(const engine::Vector3& p) {
    const float m = std::sqrt(p.x * p.x + p.z * p.z);
    const float length = std::min(radius, m);
    // Near the centre there is no direction to scale, and dividing by m could fail. Otherwise (3,
    // 0, 4) with radius 2.5 becomes (1.5, 0, 2).
    if (!(m > 1e-5f)) return engine::Vector3();
    return engine::Vector3(p.x / m * length, 0.0f, p.z / m * length);
}

engine::Vector3 CircleDragger::ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) {
    return PanelDragger::ConvertLocalPositionToTargetPosition(localPosition);
}

}  // namespace Lum
