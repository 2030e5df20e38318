#pragma once
// Lum::RectangleDragger: a rectangle centred on the dragger, `rectSize`.x wide along local x and
// `rectSize`.y deep along local z.
#include "framework/mechanics/input/panel_dragger.h"

namespace Lum {

namespace rect_area {
// The rules both rectangle draggers share: x then z drawn in the rectangle, and the per-axis clamp.
engine::Vector3 RandomPoint(const engine::Vector2& size);
engine::Vector3 Clamp(const engine::Vector2& size, const engine::Vector3& p);
}  // namespace rect_area

class RectangleDragger : public PanelDragger {
  public:
    engine::Vector2 rectSize{1.0f, 1.0f};

    engine::Vector3 RandomLocalPositionInArea() override;
    engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) override;
    engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) override;
};

}  // namespace Lum
