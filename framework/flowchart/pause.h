#pragma once
// Lum::Pause: pauses its flowchart, and completes once outside code has cleared the pause.
#include "framework/flowchart/step_operation.h"

namespace Lum {

class Pause : public StepOperation {
  public:
    std::string Intro() const override { return "暂停步骤流程"; }
    void OnBegin() override;
    void OnUpdate() override;
    bool WaitsAsAuthored() const override { return true; }
};

}  // namespace Lum
