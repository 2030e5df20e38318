#pragma once
// Lum::ProjectToSurface: drops projTarget onto the physics surface below (or beyond, seen from the main
// camera) its own object with one raycast, and optionally aligns the target's up axis with the hit normal.
//
// Contracts:
// - The cast starts projDistance behind the object along the cast direction and reaches 2 x projDistance,
//   against projMask; mask 0 or no target: false, nothing moves.
// - A CameraPos cast without a main camera, or with a zero direction, finds nothing.
// - The lerped up axis is the straight, unnormalised blend of the current up and the normal, set through
//   Transform::SetUp (which turns from world up, so the target's heading is not kept).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Lum {

enum class EProjectDirection { TransformUp = 0, CameraPos = 1 };

class ProjectToSurface : public engine::Component {
  public:
    int projMask = 0;
    engine::Ref<engine::Transform> projTarget;
    EProjectDirection projDirection = EProjectDirection::TransformUp;
    float projDistance = 50.0f;
    bool isUpNormal = true;
    bool isUpLerp = true;
    float upLerpSpeed = 5.0f;

    engine::Transform& Self() { return transform(); }

    bool Project();
};

}  // namespace Lum
