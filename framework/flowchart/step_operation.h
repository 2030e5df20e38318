#pragma once
// Lum::StepOperation: the base of every flowchart operation: run flags the runner reads and hooks an
// operation overrides.
//
//   class Wait : public Lum::StepOperation {
//       void OnBegin() override { start_ = engine::Time().time(); }
//       void OnUpdate() override { if (engine::Time().time() - start_ >= 1) End(false); }
//   };
//
// Contracts:
// - The wrappers guard the hooks: Init sets the owner, binds the fields BindableFields() lists, then
//   OnInit; Begin runs OnBegin once until a Reset; Update runs OnUpdate while begun and not completed; End
//   sets IsBroken and IsCompleted and runs OnEnd once; Skip runs OnSkip when not completed; Reset runs
//   OnReset when begun and clears the three flags.
// - Each Begin and Reset raises the run number. A callback made with Callback() carries it and a weak
//   handle to the flowchart: once the flowchart is gone, or the operation was reset or begun again, the
//   callback does nothing.
// - WaitsAsAuthored: whether, as authored, the operation cannot complete in the frame it begins; the load
//   check's view of it (false by default).
// - Operations are not copied in C++; a flowchart's copy goes through the registry (authored fields only).
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace Lum {

class StepFlowchart;
class BindParameterBase;

// The bindable fields of an operation, without a heap allocation (an operation has a few at most).
class BindableList {
  public:
    static constexpr std::size_t kCapacity = 8;
    BindableList() = default;
    BindableList(std::initializer_list<BindParameterBase*> fields) {
        for (BindParameterBase* field : fields)
            if (size_ < kCapacity) fields_[size_++] = field;
    }
    BindParameterBase* const* begin() const { return fields_.data(); }
    BindParameterBase* const* end() const { return fields_.data() + size_; }
    std::size_t size() const { return size_; }

  private:
    std::array<BindParameterBase*, kCapacity> fields_{};
    std::size_t size_ = 0;
};

class StepOperation {
  public:
    StepOperation() = default;
    StepOperation(const StepOperation&) = delete;
    StepOperation& operator=(const StepOperation&) = delete;
    virtual ~StepOperation() = default;

    std::string Name = "Operation Name";
    int Index = 0;
    bool IsBegan = false;
    bool IsBroken = false;
    bool IsCompleted = false;

    // The owner; none before Init or once it is gone.
    StepFlowchart* Flowchart() const;

    virtual std::string Intro() const { return "Operation Introduction"; }
    virtual bool Branch() const { return false; }
    virtual void OnInit() {}
    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual void OnUpdate() {}
    virtual void OnSkip() {}
    virtual void OnReset() {}

    virtual bool WaitsAsAuthored() const { return false; }
    virtual BindableList BindableFields() { return {}; }

    void Init(StepFlowchart& flowchart);
    void Begin(StepFlowchart& flowchart);
    void Update();
    void End(bool broken);
    void Skip();
    void Reset();

    std::uint64_t runNumber() const { return run_; }

  protected:
    // fn, run only while the flowchart lives and this run of the operation is the current one.
    template <typename F>
    auto Callback(F fn) {
        return [flowchart = flowchart_, run = run_, self = this, fn = std::move(fn)](auto&&... args) {
            if (!Alive(flowchart) || self->run_ != run) return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    static bool Alive(const engine::Ref<StepFlowchart>& flowchart);
    engine::Ref<StepFlowchart> flowchart_;
    std::uint64_t run_ = 0;
};

}  // namespace Lum
