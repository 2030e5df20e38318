/*
 * Gives each test a fresh World with the engine, core, flowchart and Probe types registered and
 * the console captured. A test describes a flowchart with the builder, Add puts it on a new
 * object, and Frame steps the World. Results come back by two routes: probes made with P append
 * hook names to the shared log, which TakeLog empties, and console text is read through Lines,
 * Count and Containing. Process-wide state is reset before the World is made and again after it is
 * gone.
 */
#pragma once
// A World per test with the flowchart types registered, fixed 0.02 s frames, and probes that record the
// hooks the runner calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "framework/core/core_testing.h"
#include "framework/core/register_types.h"
#include "framework/flowchart/flowchart_builder.h"
#include "framework/flowchart/register_flowchart_types.h"
#include "framework/flowchart/step_flowchart.h"

namespace flowchart_test {

// Records every hook as "<name>.<hook>" into a shared log; completes when told to.
class Probe : public Lum::StepOperation {
  public:
    enum class Finish { kNever, kOnBegin, kOnUpdate };
    Finish finish = Finish::kOnUpdate;
    bool broken = false;
    bool branch = false;
    // Answers WaitsAsAuthored on its own; finish decides when the probe really ends, so the two
    // can be set apart.
    bool waits = false;
    std::vector<std::string>* log = nullptr;
    // Runs after "begin" is logged and before finish is tested, so a callback that sets finish to
    // kOnBegin ends the probe in that same call.
    std::function<void(Probe&)> onBegin;

    bool Branch() const override { return branch; }
    bool WaitsAsAuthored() const override { return waits; }
    void OnInit() override { Write("init"); }
    void OnBegin() override {
        Write("begin");
        if (onBegin) onBegin(*this);
        if (finish == Finish::kOnBegin) End(broken);
    }
    void OnUpdate() override {
        Write("update");
        if (finish == Finish::kOnUpdate) End(broken);
    }
    void OnEnd() override { Write("end"); }
    void OnSkip() override { Write("skip"); }
    void OnReset() override { Write("reset"); }

  private:
    void Write(const char* hook) {
        if (log != nullptr) log->push_back(Name + "." + hook);
    }
};

class FlowchartFixture : public ::testing::Test {
  protected:
    FlowchartFixture() {
        Lum::CoreTesting::ResetAll();
        engine::Application::Reset();
        world = std::make_unique<engine::World>();
        auto& types = engine::TypeRegistry::Global();
        engine::RegisterTypes(types);
        Lum::RegisterCoreTypes(types);
        Lum::RegisterFlowchartTypes(types);
        types.Class<Probe>("FlowchartTest.Probe").Base<Lum::StepOperation>();
        world->console().SetCapture(true);
    }
    ~FlowchartFixture() override {
        // The World must go here by hand: log is declared after world, so implicit destruction
        // would free log first and leave probes writing into a dead vector.
        world.reset();
        Lum::CoreTesting::ResetAll();
        engine::Application::Reset();
    }

    void Frame(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    engine::SceneObject& Object(const char* name = "Flow") { return world->CreateObject(name); }

    // A probe writing into `log`.
    std::function<void(Probe&)> P(const char* name, Probe::Finish finish = Probe::Finish::kOnUpdate) {
        // Keeps the bare name pointer until the builder runs the lambda, so pass a string literal
        // or something that lives as long.
        return [this, name, finish](Probe& p) {
            p.Name = name;
            p.finish = finish;
            p.log = &log;
        };
    }
    // Adds the builder's flowchart to a new object; fails the test when refused.
    Lum::StepFlowchart& Add(Lum::FlowchartBuilder& b, const char* name = "Flow") {
        // For flowcharts expected to be accepted; a test of a refusal calls AddTo itself and reads
        // the status.
        Lum::StepFlowchart* out = nullptr;
        engine::Status s = b.AddTo(Object(name), &out);
        EXPECT_TRUE(s) << s.message();
        return *out;
    }
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : world->console().Lines(level)) out.push_back(line.text);
        return out;
    }
    // Compares whole lines; Containing is the one that matches part of a line.
    int Count(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& line : Lines(level)) n += line == text ? 1 : 0;
        return n;
    }
    // Lines of any level that hold `text`.
    int Containing(const std::string& text) const {
        int n = 0;
        for (const auto& line : world->console().Lines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        // Swapping leaves log empty, so a call returns just what was written since the call
        // before.
        out.swap(log);
        return out;
    }

    std::unique_ptr<engine::World> world;
    std::vector<std::string> log;
};

inline constexpr const char* kCompleted = "步骤流程：所有步骤已完成 ";

}  // namespace flowchart_test
