#pragma once
// Lum::CylinderDragger: the plane unrolled onto a cylinder along the local z axis, the arc's middle at local
// up. Area x is the arc length from the top line (towards +x), z the place along the axis. The target's up
// axis follows the surface normal; its forward stays along the axis. Random points are surface points in
// the local frame, not area coordinates.
// A radius below 1e-5 maps every coordinate to the dragger's origin and keeps the target's rotation.
#include "framework/mechanics/input/panel_dragger.h"

namespace Lum {

class CylinderDragger : public PanelDragger {
  public:
    float radius = 0.5f;
    float height = 1.0f;
    float angle = 180.0f;  // degrees of arc
    // Hidden child "point", made in Awake; it only composes rotations.
    engine::Ref<engine::Transform> point;

    void Awake() override;

    engine::Vector3 RandomLocalPositionInArea() override;
    engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) override;
    engine::Vector3 ConvertTargetPositionToLocalPosition() override;
    engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) override;
    engine::Quaternion ConvertLocalPositionToTargetRotation(const engine::Vector3& localPosition) override;
};

}  // namespace Lum
