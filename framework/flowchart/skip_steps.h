#pragma once
// Lum::SkipSteps: skips SkipCount steps, this one first; the skip completes it. A count <= 0 never completes.
#include <cstdint>

#include "framework/flowchart/step_operation.h"

namespace Lum {

class SkipSteps : public StepOperation {
  public:
    std::int32_t SkipCount = 1;

    std::string Intro() const override { return "跳过步骤"; }
    void OnBegin() override;
};

}  // namespace Lum
