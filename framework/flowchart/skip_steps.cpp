/*
 * Leaves completion to the flowchart's Skip and never calls End itself.
 */
#include "framework/flowchart/skip_steps.h"

#include "framework/flowchart/step_flowchart.h"

namespace Lum {

void SkipSteps::OnBegin() {
    StepFlowchart* flowchart = Flowchart();
    if (flowchart != nullptr && SkipCount > 0) flowchart->Skip(SkipCount);
}

}  // namespace Lum
