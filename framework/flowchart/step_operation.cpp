/*
 * Moves an operation from idle to begun to completed and calls its hooks along the way; of these
 * methods only Reset makes a further Begin possible.
 */
#include "framework/flowchart/step_operation.h"

#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_flowchart.h"

namespace Lum {

StepFlowchart* StepOperation::Flowchart() const {
    return flowchart_.Get();
}

bool StepOperation::Alive(const engine::Ref<StepFlowchart>& flowchart) {
    return flowchart.Get() != nullptr;
}

void StepOperation::Init(StepFlowchart& flowchart) {
    flowchart_ = engine::Ref<StepFlowchart>(flowchart);
    for (BindParameterBase* field : BindableFields())
        if (field != nullptr) field->Bind(flowchart);
    OnInit();
}

void StepOperation::Begin(StepFlowchart& flowchart) {
    if (IsBegan) return;
    if (!flowchart_) flowchart_ = engine::Ref<StepFlowchart>(flowchart);
    ++run_;
    IsBegan = true;
    OnBegin();
}

void StepOperation::Update() {
    if (IsBegan && !IsCompleted) OnUpdate();
}

void StepOperation::End(bool broken) {
    if (!IsBegan || IsCompleted) return;
    // The flags are set before the hook, so an End made from within OnEnd returns at once.
    IsBroken = broken;
    IsCompleted = true;
    OnEnd();
}

void StepOperation::Skip() {
    if (!IsCompleted) OnSkip();
}

void StepOperation::Reset() {
    if (!IsBegan) return;
    // Raised before OnReset, so callbacks from the ended run are already dead when the hook runs.
    ++run_;
    OnReset();
    IsBegan = false;
    IsBroken = false;
    IsCompleted = false;
}

}  // namespace Lum
