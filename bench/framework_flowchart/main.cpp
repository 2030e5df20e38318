// The step flowchart runner: a flowchart of N steps, each one SetBoolean on a bound parameter, begun and run
// to its end within one call (its operations bound beforehand, as the baseline's are), against a plain loop making the calls the runner makes on N identical
// operations (Begin, then Update while not completed). N = 1,000 and 10,000; target at most 10x at both, so
// the cost per step does not grow with the length.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "framework/flowchart/flowchart_builder.h"
#include "framework/flowchart/register_flowchart_types.h"
#include "framework/flowchart/set_boolean.h"
#include "framework/flowchart/step_flowchart.h"

namespace {

void Register() {
    static const bool done = [] {
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterFlowchartTypes(engine::TypeRegistry::Global());
        return true;
    }();
    (void)done;
}

Lum::StepFlowchart& Build(engine::World& world, int steps) {
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::Bool("flag", false));
    for (int i = 0; i < steps; ++i) {
        auto& s = b.Step();
        s.Wire(-1, s.Add<Lum::SetBoolean>([](Lum::SetBoolean& op) {
            op.Parameter.ParameterName = "flag";
            op.IsReverse = true;
        }));
    }
    Lum::StepFlowchart* f = nullptr;
    (void)b.AddTo(world.CreateObject("Flow"), &f);
    return *f;
}

void BM_Flowchart(benchmark::State& state) {
    Register();
    engine::World world;
    world.console().SetCapture(true);
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Lum::StepFlowchart& f = Build(world, steps);
        f.Init();  // binding, as the baseline's operations are bound before it is timed
        state.ResumeTiming();
        f.Begin();
        benchmark::DoNotOptimize(f.IsCompleted());
        state.PauseTiming();
        engine::DestroyImmediate(f.object());
        world.console().Clear();
        state.ResumeTiming();
    }
}

void BM_PlainLoop(benchmark::State& state) {
    Register();
    engine::World world;
    world.console().SetCapture(true);
    Lum::StepFlowchart& owner = Build(world, 0);
    owner.Parameters.push_back(Lum::FlowchartBuilder::Bool("flag", false));
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Lum::SetBoolean>> ops;
    for (std::size_t i = 0; i < n; ++i) {
        auto op = std::make_unique<Lum::SetBoolean>();
        op->Parameter.ParameterName = "flag";
        op->IsReverse = true;
        op->Init(owner);
        ops.push_back(std::move(op));
    }
    for (auto _ : state) {
        for (auto& op : ops) {
            op->Begin(owner);
            while (!op->IsCompleted) op->Update();
        }
        benchmark::DoNotOptimize(owner.Parameters[0].BooleanValue);
        state.PauseTiming();
        for (auto& op : ops) op->Reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Flowchart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool met = true;
    met &= bench::ReportFigure("flowchart of 1,000 SetBoolean steps / plain loop",
                               reporter.Ratio("BM_Flowchart/1000", "BM_PlainLoop/1000"), bench::Goal::AtMost, 10);
    met &= bench::ReportFigure("flowchart of 10,000 SetBoolean steps / plain loop",
                               reporter.Ratio("BM_Flowchart/10000", "BM_PlainLoop/10000"), bench::Goal::AtMost, 10);
    (void)met;  // the summary table reports a missed target
    return 0;
}
