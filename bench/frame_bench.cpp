// One frame of 10,000 started root objects with an empty Update, against a loop of virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/baseline.h"
#include "engine/core/world.h"

namespace {

constexpr int kObjects = 10000;

class EmptyUpdate : public engine::Component {
  public:
    void Update() override {}
};

void BM_Frame_Engine(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.CreateObject("o").AddComponent<EmptyUpdate>();
    world.Step(1.0 / 60);  // all started
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame_Engine)->Unit(benchmark::kMicrosecond);

void BM_Frame_Baseline(benchmark::State& state) {
    std::vector<std::unique_ptr<bench::Updatable>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(bench::MakeEmptyUpdatable());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
