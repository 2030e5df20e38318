#pragma once
// Lum::FlowchartBuilder: the records a file gives, made in code, for tests and tools.
//
//   Lum::FlowchartBuilder b;
//   b.Parameter(Lum::FlowchartBuilder::Bool("Open", false));
//   auto& step = b.Step("Open");
//   int wait = step.Add<Lum::WaitSeconds>([](Lum::WaitSeconds& w) { w.WaitTime = 0.5f; });
//   int log = step.Add<Lum::DebugLog>();
//   step.Wire(-1, wait).Wire(wait, log);
//   engine::Status s = b.AutoStart().AddTo(object);   // the load check's message when refused
//
// AddTo adds the StepFlowchart only when the load check passes, moving the records into it (the builder is
// empty afterwards).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/status.h"
#include "framework/flowchart/step_content.h"
#include "framework/flowchart/step_flowchart.h"
#include "framework/flowchart/step_parameter.h"

namespace Lum {

class FlowchartBuilder {
  public:
    class StepBuilder {
      public:
        explicit StepBuilder(Lum::StepContent& step) : step_(&step) {}
        // Appends an operation; returns its index.
        template <typename T, typename F = std::nullptr_t>
        int Add(F&& set = nullptr) {
            auto op = std::make_unique<T>();
            if constexpr (!std::is_null_pointer_v<std::decay_t<F>>) set(*op);
            step_->Operations.emplace_back(std::move(op));
            return static_cast<int>(step_->Operations.size()) - 1;
        }
        // An empty slot; returns its index.
        int Empty();
        StepBuilder& Wire(int left, int right, EWiredOption option = EWiredOption::kNormal);
        Lum::StepContent& content() { return *step_; }

      private:
        Lum::StepContent* step_;
    };

    static StepParameter String(std::string name, std::string value);
    static StepParameter Int(std::string name, std::int32_t value);
    static StepParameter Float(std::string name, float value);
    static StepParameter Bool(std::string name, bool value);
    static StepParameter Vector3(std::string name, const engine::Vector3& value);
    static StepParameter Object(std::string name, engine::Ref<engine::SceneObject> value);

    FlowchartBuilder& AutoStart(bool on = true);
    FlowchartBuilder& Parameter(StepParameter parameter);
    // The new step; the reference stays valid while the builder lives.
    StepBuilder& Step(std::string name = "Step Name");

    // Checks the records as the load check does; on success adds the flowchart to `object`.
    engine::Status AddTo(engine::SceneObject& object, StepFlowchart** out = nullptr);

  private:
    bool autoStart_ = false;
    std::vector<StepParameter> parameters_;
    std::deque<Lum::StepContent> steps_;
    std::deque<StepBuilder> builders_;
};

}  // namespace Lum
