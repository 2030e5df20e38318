#pragma once
// Lum::SendMessage: publishes Content (a std::string, or an empty std::any when none) under the Message id
// on the cross-context hub, when the id is not empty; completes in any case.
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SendMessage : public StepOperation {
  public:
    StringParameter Message;
    StringParameter Content;

    std::string Intro() const override { return "发送消息"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&Message, &Content}; }
};

}  // namespace Lum
