#pragma once
// Lum::RectangleDraggerEx: a rectangle whose updates move the target by deltas. The begin is the base's
// (clamped into the rectangle); each update adds the pointer's local movement, scaled by dragScale, to the
// target's local position, unclamped. The first update after a begin only seeds the current position, and
// so does any update while it is the local origin (squared length below 1e-10).
#include "framework/mechanics/input/panel_dragger.h"

namespace Lum {

class RectangleDraggerEx : public PanelDragger {
  public:
    engine::Vector2 rectSize{1.0f, 1.0f};
    engine::Vector3 m_currentPos;

    void DragUpdate(const engine::Vector3& mousePosition) override;
    void DragEnd() override;

    engine::Vector3 RandomLocalPositionInArea() override;
    engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) override;
    engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) override;
};

}  // namespace Lum
