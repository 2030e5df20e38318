#pragma once
// Lum::CircleDragger: a disc of `radius` on the dragger's plane. Random points draw the radius, then the
// angle (uniform in radius, so denser at the centre).
#include "framework/mechanics/input/panel_dragger.h"

namespace Lum {

class CircleDragger : public PanelDragger {
  public:
    float radius = 0.5f;

    engine::Vector3 RandomLocalPositionInArea() override;
    engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) override;
    engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) override;
};

}  // namespace Lum
