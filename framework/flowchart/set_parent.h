#pragma once
// Lum::SetParent: makes Parent (the scene root when none) Target's parent keeping its world pose, then sets
// the fixed local values that are switched on; completes, doing nothing without a target.
#include "engine/math/vector3.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SetParent : public StepOperation {
  public:
    GameObjectParameter Parent;
    GameObjectParameter Target;
    bool IsFixPosition = false;
    engine::Vector3 FixedPosition;
    bool IsFixRotate = false;
    engine::Vector3 FixedRotate;
    bool IsFixScale = false;
    engine::Vector3 FixedScale{1, 1, 1};

    std::string Intro() const override { return "sets a scene object's parent"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&Parent, &Target}; }
};

}  // namespace Lum
