#pragma once
// Lum::SetBoolean: writes Reference's value (inverted with IsReverse) into Parameter, and completes.
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SetBoolean : public StepOperation {
  public:
    BoolParameter Parameter;
    BoolParameter Reference;
    bool IsReverse = false;

    std::string Intro() const override { return "设置布尔参数"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&Parameter, &Reference}; }
};

}  // namespace Lum
