#pragma once
// Lum::OvalDragger: a polar outline on the dragger's plane: at the angle from local forward (u = 0) through
// right (0.25), back (0.5) and left (0.75), the radius is `radius` x curve(u), the curve read at u in 0..1.
#include "framework/mechanics/input/panel_dragger.h"
#include "engine/math/curve.h"

namespace Lum {

class OvalDragger : public PanelDragger {
  public:
    float radius = 0.5f;
    // The constant 1: keys (0, 1) and (1, 1).
    engine::Curve curve{engine::Keyframe(0.0f, 1.0f), engine::Keyframe(1.0f, 1.0f)};

    engine::Vector3 RandomLocalPositionInArea() override;
    engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) override;
    engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) override;
};

}  // namespace Lum
