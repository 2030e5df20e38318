#pragma once
// Lum::StepContent: one step of a flowchart: operations joined by wires, run in parallel from the step's
// entry until none is running.
//
// Contracts:
// - Begin starts the entry wires; Update walks the running queue once, by index and reading its length
//   again each time, so operations started during the walk are updated in the same walk. A completed
//   operation leaves the queue and starts its successors: a branch ended unbroken its kTrue then kNormal
//   wires, broken its kFalse wires; any other operation ended unbroken its kNormal wires, broken nothing.
//   An empty queue after the walk ends the step.
// - An operation starts at the first wire that reaches it, never twice; empty slots are passed over.
// - A walk (and a round of starts) stops as soon as the step is no longer the running step of the same run:
//   an operation that ended, skipped or reset it gets no second update in that frame.
// - A copy carries the authored fields only: it is not begun and its queue is empty.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/polymorphic.h"
#include "framework/flowchart/step_operation.h"
#include "framework/flowchart/step_wired.h"

namespace Lum {

class StepFlowchart;

class StepContent {
  public:
    StepContent() = default;
    StepContent(const StepContent& other);
    StepContent& operator=(const StepContent& other);
    StepContent(StepContent&& other) noexcept = default;
    StepContent& operator=(StepContent&& other) noexcept = default;
    ~StepContent() = default;

    std::string Name = "Step Name";
    std::string Description = "Step Description";
    std::vector<engine::Polymorphic<StepOperation>> Operations;
    std::vector<StepWired> Wireds;

    // Run-time state.
    bool IsBegan = false;
    bool IsCompleted = false;
    StepOperation* OperationCur = nullptr;
    std::vector<StepOperation*> queue;

    StepFlowchart* Flowchart() const { return flowchart_; }

    void Init(StepFlowchart& flowchart);
    void Begin();
    void AddNextToQueue(int left, EWiredOption option);
    void Update();
    void End(bool broken);
    void Skip(bool broken);
    void Reset();
    // The number of operations minus the number running minus 1.
    int GetPlayingIndex() const;

  private:
    bool Running(std::uint64_t run) const { return IsBegan && !IsCompleted && run_ == run; }

    StepFlowchart* flowchart_ = nullptr;
    std::uint64_t run_ = 0;  // raised at every Begin and Reset
};

}  // namespace Lum
