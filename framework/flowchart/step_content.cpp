/*
 * Runs one step: Begin starts the operations on the entry wires, Update drives those in the queue
 * and follows the wires of each one that completes, and the step ends when the queue is empty.
 * Operations can end or reset the step from inside their own calls, so the loops remember run_ and
 * stop once Running no longer accepts it. Init must come before Begin, because without a flowchart
 * no operation is started.
 */
#include "framework/flowchart/step_content.h"

#include "framework/flowchart/step_flowchart.h"

namespace Lum {

// Takes over the authored fields only; progress, queue and flowchart are not copied, so a copy
// needs its own Init.
StepContent::StepContent(const StepContent& other)
    : Name(other.Name), Description(other.Description), Operations(other.Operations), Wireds(other.Wireds) {}

StepContent& StepContent::operator=(const StepContent& other) {
    if (this == &other) return *this;
    Name = other.Name;
    Description = other.Description;
    Operations = other.Operations;
    Wireds = other.Wireds;
    IsBegan = false;
    IsCompleted = false;
    OperationCur = nullptr;
    queue.clear();
    flowchart_ = nullptr;
    // Tells a loop still running on this object that its run is over.
    ++run_;
    return *this;
}

void StepContent::Init(StepFlowchart& flowchart) {
    flowchart_ = &flowchart;
    for (auto& operation : Operations)
        if (operation) operation->Init(flowchart);
}

void StepContent::Begin() {
    if (IsBegan) return;
    IsBegan = true;
    ++run_;
    for (std::size_t i = 0; i < Operations.size(); ++i)
        if (Operations[i]) Operations[i]->Index = static_cast<int>(i);
    queue.clear();
    // A buffer is borrowed only when the queue has no storage of its own.
    if (queue.capacity() == 0 && flowchart_ != nullptr) {
        queue = flowchart_->TakeQueueBuffer();
        queue.clear();
    }
    AddNextToQueue(-1, EWiredOption::kNormal);
}

void StepContent::AddNextToQueue(int left, EWiredOption option) {
    if (!IsBegan || IsCompleted || flowchart_ == nullptr) return;
    const std::uint64_t run = run_;
    for (std::size_t w = 0; w < Wireds.size(); ++w) {
        const StepWired wire = Wireds[w];
        if (wire.Left != left || wire.Option != option) continue;
        if (wire.Right < 0 || static_cast<std::size_t>(wire.Right) >= Operations.size()) continue;
        StepOperation* operation = Operations[static_cast<std::size_t>(wire.Right)].get();
        // An operation starts at most once per run, so two wires that meet in it, or a wire
        // leading back, do not start it again.
        if (operation == nullptr || operation->IsBegan) continue;
        operation->Begin(*flowchart_);
        if (!Running(run)) return;
        OperationCur = operation;
        // Operations that completed inside Begin are queued too; Update then finds them completed
        // and follows their wires.
        if (operation->IsBegan) queue.push_back(operation);
    }
}

void StepContent::Update() {
    if (!IsBegan || IsCompleted) return;
    const std::uint64_t run = run_;
    for (std::size_t i = 0; i < queue.size();) {
        StepOperation* operation = queue[i];
        operation->Update();
        if (!Running(run)) return;
        if (!operation->IsCompleted) {
            ++i;
            continue;
        }
        // The index stays put, as the next entry moves into this place, and new operations join at
        // the back of the same pass. With A and B queued, A completing and starting C leaves B, C,
        // and both are updated in this call.
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        const int index = operation->Index;
        // A broken branch follows its false wires, an unbroken one its true wires and then the
        // normal ones. A broken operation that does not branch starts nothing.
        if (operation->Branch()) {
            if (operation->IsBroken) {
                AddNextToQueue(index, EWiredOption::kFalse);
            } else {
                AddNextToQueue(index, EWiredOption::kTrue);
                if (!Running(run)) return;
                AddNextToQueue(index, EWiredOption::kNormal);
            }
        } else if (!operation->IsBroken) {
            AddNextToQueue(index, EWiredOption::kNormal);
        }
        if (!Running(run)) return;
    }
    // A step whose entry wires started nothing ends here on its first update.
    if (queue.empty()) End(false);
}

void StepContent::End(bool broken) {
    if (!IsBegan || IsCompleted) return;
    for (auto& operation : Operations)
        if (operation && operation->IsBegan && !operation->IsCompleted) operation->End(broken);
    IsCompleted = true;
    if (flowchart_ != nullptr) {
        queue.clear();
        flowchart_->GiveQueueBuffer(std::move(queue));
        // Leaves the queue without storage, so the next Begin takes a buffer again.
        queue = {};
    }
}

void StepContent::Skip(bool broken) {
    // End deals with the operations under way, so the loop below reaches those that were never
    // begun.
    End(broken);
    for (auto& operation : Operations)
        if (operation && !operation->IsCompleted) operation->Skip();
}

void StepContent::Reset() {
    // Running operations are ended before being reset, so their clean-up in OnEnd comes first.
    End(false);
    for (auto& operation : Operations)
        if (operation && operation->IsBegan) operation->Reset();
    queue.clear();
    OperationCur = nullptr;
    IsBegan = false;
    IsCompleted = false;
    ++run_;
}

int StepContent::GetPlayingIndex() const {
    return static_cast<int>(Operations.size()) - static_cast<int>(queue.size()) - 1;
}

}  // namespace Lum
