#pragma once
// Lum::MoveTurning: late in each frame, turns the object about its own up axis towards where it has moved,
// once the movement since the last turn reaches moveDistance, and reports the distance (negative when it
// moved backwards and isTwoSide lets it).
//
// Contracts:
// - The movement goes into the local frame with InverseTransformVector (scale included), y dropped; the
//   angle is Vector3::Angle from local forward (0 below its 1e-15 rule), negative when the flat x is.
// - With isTwoSide only an angle adjusted past +-90 marks the move backwards. The turn is Rotate({0, a, 0}).
// - OnEnable restarts from the current position with a zero movement.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace Lum {

class MoveTurning : public engine::Component {
  public:
    float moveDistance = 0.01f;
    bool isTwoSide = false;
    bool isTurnLerp = false;
    float lerpSpeed = 5.0f;
    std::function<void(float)> OnForwardMoved;

    engine::Vector3 m_position;
    engine::Vector3 m_forward;

    engine::Transform& Self() { return transform(); }

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Lum
