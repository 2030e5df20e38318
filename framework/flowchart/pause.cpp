/*
 * Sets the pause flag once at begin and polls it on each update; without a flowchart it neither
 * pauses nor completes.
 */
#include "framework/flowchart/pause.h"

#include "framework/flowchart/step_flowchart.h"

namespace Lum {

void Pause::OnBegin() {
    if (StepFlowchart* flowchart = Flowchart()) flowchart->SetPause(true);
}

void Pause::OnUpdate() {
    StepFlowchart* flowchart = Flowchart();
    if (flowchart != nullptr && !flowchart->Pause()) End(false);
}

}  // namespace Lum
