/*
 * Gives the panel dragger a rectangular area by forwarding its random-point and closest-point
 * hooks to two free functions, which take the size as a parameter so that a second dragger can
 * share them; the conversion to a target position stays the panel's own.
 */
#include "framework/mechanics/input/rectangle_dragger.h"

#include "engine/core/world.h"
#include "engine/math/scalar_math.h"

namespace Lum {

namespace rect_area {

engine::Vector3 RandomPoint(const engine::Vector2& size) {
    engine::Random& random = engine::World::Current().random();
    const float x = random.Range(-size.x / 2.0f, size.x / 2.0f);
    const float z = random.Range(-size.y / 2.0f, size.y / 2.0f);
    return engine::Vector3(x, 0.0f, z);
}

engine::Vector3 Clamp(const engine::Vector2& size, const engine::Vector3& p) {
    // Half the size lies on each side of the centre: with size.x = 4, an x of 3 becomes 2.
    return engine::Vector3(engine::math::Clamp(p.x, -size.x / 2.0f, size.x / 2.0f), 0.0f,
                           engine::math::Clamp(p.z, -size.y / 2.0f, size.y / 2.0f));
}

}  // namespace rect_area

engine::Vector3 RectangleDragger::RandomLocalPositionInArea() { return rect_area::RandomPoint(rectSize); }

engine::Vector3 RectangleDragger::ClosestPointInAreaByLocalPosition(const engine::Vector3& p) {
    return rect_area::Clamp(rectSize, p);
}

engine::Vector3 RectangleDragger::ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) {
    return PanelDragger::ConvertLocalPositionToTargetPosition(localPosition);
}

}  // namespace Lum
