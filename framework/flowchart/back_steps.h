#pragma once
// Lum::BackSteps: restarts this step (1) or goes BackCount - 1 steps back; the step reset completes and
// resets it. A count <= 0 never completes.
#include <cstdint>

#include "framework/flowchart/step_operation.h"

namespace Lum {

class BackSteps : public StepOperation {
  public:
    std::int32_t BackCount = 1;

    std::string Intro() const override { return "回退步骤"; }
    void OnBegin() override;
};

}  // namespace Lum
