// One frame of a scene holding only 2,000 running float tweens (Normal timing, out-quad, none completing),
// against a plain loop that eases and lerps the same 2,000 values into the same array.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/world.h"

namespace {

constexpr int kTweens = 2000;

void BM_Tween_Engine(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[i];
        engine::tween::Value(0, static_cast<float>(i), 1e6f, [slot](float v) { *slot = v; })
            .SetEase(engine::tween::Ease::OutQuad)
            .SetUpdate(engine::tween::Timing::Normal);
    }
    world.Step(1.0 / 60);
    for (auto _ : state) {
        world.Step(1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Tween_Engine)->Unit(benchmark::kMicrosecond);

void BM_Tween_Baseline(benchmark::State& state) {
    std::vector<float> values(kTweens), from(kTweens), to(kTweens);
    std::vector<double> elapsed(kTweens);
    for (int i = 0; i < kTweens; ++i) to[i] = static_cast<float>(i);
    const double duration = 1e6;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += 1.0 / 60;
            const float t = static_cast<float>(elapsed[i] / duration);
            const float eased = engine::tween::Evaluate(engine::tween::Ease::OutQuad, t);
            values[i] = from[i] + (to[i] - from[i]) * eased;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tween_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
