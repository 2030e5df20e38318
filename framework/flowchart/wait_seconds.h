#pragma once
// Lum::WaitSeconds: completes once WaitTime seconds of game time (unscaled with IgnoreTimeScale) have passed.
#include "framework/flowchart/step_operation.h"

namespace Lum {

class WaitSeconds : public StepOperation {
  public:
    float WaitTime = 1;
    bool IgnoreTimeScale = false;

    std::string Intro() const override { return "等待一段时间(秒)"; }
    void OnBegin() override;
    void OnUpdate() override;
    bool WaitsAsAuthored() const override { return WaitTime > 0; }

  private:
    float Now() const;
    float begin_ = 0;
};

}  // namespace Lum
