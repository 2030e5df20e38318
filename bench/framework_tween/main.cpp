// The tween engine's update-list step and the eases.
//   tween step: one step of 2,000 live float tweens (Linear, none completes, each writing one float through
//   its callback) against a plain loop over 2,000 records doing the same work (target 2x)
//   eases: Interpolate per ease type over pre-generated p values in [0, 1] (no target)
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include <fmt/core.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/tween/custom_ease.h"
#include "framework/tween/custom_tween.h"
#include "framework/tween/tween_testing.h"

namespace {

constexpr int kTweens = 2000;
constexpr double kDt = 1.0 / 60;

// Both step cases write here through raw pointers to the elements, so the vector must keep its
// size while tweens or records are alive.
std::vector<float> g_sink(kTweens);

// Update is called directly, so the rest of a world's frame stays out of the timing. The inner
// block destroys the world before the second ResetAll, which leaves no tween for the next case.
void BM_TweenStep(benchmark::State& state) {
    Lum::TweenTesting::ResetAll();
    {
        engine::World world;
        Lum::CustomTween::Init(kTweens, 50, 50, false);
        for (int i = 0; i < kTweens; ++i) {
            float* out = &g_sink[static_cast<std::size_t>(i)];
            // A duration of 1e9 keeps all the tweens alive: a 1/60 step advances one by about
            // 1.7e-11 of its length.
            Lum::CustomTween::DoFloat(0.0f, 1.0f, 1e9f, [out](float v) { *out = v; });
        }
        world.Step(kDt);  // the component has started
        Lum::CustomTween* tween = Lum::CustomTween::Instance();
        for (auto _ : state) tween->Update();
        benchmark::DoNotOptimize(g_sink.data());
    }
    Lum::TweenTesting::ResetAll();
}

struct Record {
    float start;
    float end;
    float duration;
    float state;
    std::function<void(float)> setter;
};

// The world is here for the clock: the loop reads the delta left by the one step before it.
// Records use the same start, end, duration and sink as the tweens, so the ratio compares equal
// work.
void BM_PlainLoop(benchmark::State& state) {
    engine::World world;
    world.Step(kDt);
    const Lum::CustomEase::IEasingFunction& ease =
        Lum::CustomEase::GetFunction(Lum::CustomEase::Type::Linear);
    std::vector<Record> records;
    records.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* out = &g_sink[static_cast<std::size_t>(i)];
        records.push_back({0.0f, 1.0f, 1e9f, 0.0f, [out](float v) { *out = v; }});
    }
    for (auto _ : state) {
        const float dt = engine::Time().deltaTime();
        for (Record& r : records) {
            r.state += dt / r.duration;
            if (r.state > 1.0f) r.state = 1.0f;
            r.setter(r.start + (r.end - r.start) * ease.Interpolate(r.state));
        }
    }
    benchmark::DoNotOptimize(g_sink.data());
}

// The fixed seed gives each ease type the same 1,024 inputs, so the figures can be compared across
// types.
void BM_Ease(benchmark::State& state) {
    const auto type = static_cast<Lum::CustomEase::Type>(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> p(0.0f, 1.0f);
    std::vector<float> inputs(1024);
    for (float& v : inputs) v = p(random);
    float sum = 0;
    for (auto _ : state)
        for (float v : inputs) sum += Lum::CustomEase::Interpolate(v, type);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
    // A rate is calls per second, and inverting it gives seconds per call: 1,000 passes over 1,024
    // inputs in 2.048 ms come to 2e-9.
    state.counters["ns/call"] = benchmark::Counter(static_cast<double>(state.iterations() * inputs.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using TimesReporter = bench::RatioReporter;

}  // namespace

BENCHMARK(BM_TweenStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
// DenseRange includes both ends, so the last type is kTypeCount - 1.
BENCHMARK(BM_Ease)->DenseRange(0, Lum::CustomEase::kTypeCount - 1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The ratio is looked up by the registered names, so renaming a case means changing them here
    // too.
    bench::ReportFigure("tween step / plain loop, 2,000 float tweens", reporter.Ratio("BM_TweenStep", "BM_PlainLoop"),
                        bench::Goal::AtMost, 2);
    return 0;
}
