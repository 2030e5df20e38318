#pragma once
// Lum::SphereDragger: the plane unrolled onto a sphere about the dragger's origin, the top at local up. Area
// x is the arc of a turn about local forward (towards +x), z of a turn about local right (towards +z); the
// x turn is clamped to 89.1 degrees before its tangent is taken. The target's up axis points from the
// centre to its place (the shortest turn from world up). Random points are surface points, local frame.
// A radius below 1e-5 maps every coordinate to the dragger's origin and keeps the target's rotation.
#include "framework/mechanics/input/panel_dragger.h"

namespace Lum {

class SphereDragger : public PanelDragger {
  public:
    float radius = 0.5f;
    float xAngle = 180.0f;
    float zAngle = 180.0f;
    engine::Ref<engine::Transform> point;

    void Awake() override;

    engine::Vector3 RandomLocalPositionInArea() override;
    engine::Vector3 ClosestPointInAreaByLocalPosition(const engine::Vector3& localPosition) override;
    engine::Vector3 ConvertTargetPositionToLocalPosition() override;
    engine::Vector3 ConvertLocalPositionToTargetPosition(const engine::Vector3& localPosition) override;
    engine::Quaternion ConvertLocalPositionToTargetRotation(const engine::Vector3& localPosition) override;
};

}  // namespace Lum
