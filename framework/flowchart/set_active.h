#pragma once
// Lum::SetActive: shows or hides Target (only when its flag differs); completes. Without a target it writes
// "SetActive: Target is null!!!" and stays running.
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SetActive : public StepOperation {
  public:
    GameObjectParameter Target;
    bool IsActive = true;

    std::string Intro() const override { return "shows or hides a scene object"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&Target}; }
};

}  // namespace Lum
