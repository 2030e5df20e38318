/*
 * Resolves a parameter name to a flowchart reference and an index once in Bind, then turns that
 * pair back into a pointer at each access.
 */
#include "framework/flowchart/bind_parameter.h"

#include "framework/flowchart/step_flowchart.h"

namespace Lum {

void BindParameterBase::Bind(StepFlowchart& flowchart) {
    if (IsCustomize) {
        flowchart_ = {};
        index_ = -1;
        return;
    }
    if (ParameterName.empty() || ParameterName == "<None>") return;
    flowchart_ = engine::Ref<StepFlowchart>(flowchart);
    index_ = flowchart.ParameterIndex(ParameterName, ParameterType());
}

StepParameter* BindParameterBase::Parameter() const {
    StepFlowchart* flowchart = flowchart_.Get();
    // The index is checked against the list's present size at each call; a negative one means
    // unbound.
    if (flowchart == nullptr || index_ < 0 || static_cast<std::size_t>(index_) >= flowchart->Parameters.size())
        return nullptr;
    return &flowchart->Parameters[static_cast<std::size_t>(index_)];
}

}  // namespace Lum
