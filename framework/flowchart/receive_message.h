#pragma once
// Lum::ReceiveMessage: waits for the Message id on the cross-context hub, stores the payload as text into
// Content and completes. An empty id completes at once. The listener goes when the operation ends, however
// it ends.
//
// Payload text: a string as it is; a number or bool in its invariant text ("True"/"False"); anything else
// its type's full name; no payload none.
#include <any>
#include <optional>
#include <string>

#include "framework/core/hub_callback.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class ReceiveMessage : public StepOperation {
  public:
    StringParameter Message;
    StringParameter Content;

    std::string Intro() const override { return "接收消息"; }
    void OnBegin() override;
    void OnEnd() override;
    bool WaitsAsAuthored() const override;
    BindableList BindableFields() override { return {&Message, &Content}; }

    static std::optional<std::string> PayloadText(const std::any& payload);

  private:
    std::optional<std::string> listened_;  // the id listened to
    EvtObjCallback listener_;
};

}  // namespace Lum
