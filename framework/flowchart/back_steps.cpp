/*
 * Passes a positive BackCount to the flowchart's Back when the step operation begins.
 */
#include "framework/flowchart/back_steps.h"

#include "framework/flowchart/step_flowchart.h"

namespace Lum {

void BackSteps::OnBegin() {
    StepFlowchart* flowchart = Flowchart();
    if (flowchart != nullptr && BackCount > 0) flowchart->Back(BackCount);
}

}  // namespace Lum
