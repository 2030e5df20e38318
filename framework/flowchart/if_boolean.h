#pragma once
// Lum::IfBoolean: a branch on a Boolean parameter (inverted with IsReverse). Without IsLoop it decides in
// its first update, broken when false; with IsLoop it waits until the condition holds.
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class IfBoolean : public StepOperation {
  public:
    BoolParameter Parameter;
    bool IsReverse = false;
    bool IsLoop = false;

    std::string Intro() const override { return "检查布尔参数"; }
    bool Branch() const override { return true; }
    void OnUpdate() override;
    BindableList BindableFields() override { return {&Parameter}; }
};

}  // namespace Lum
