// Creating and destroying 10,000 root objects (Destroy on each, the sweep in Step(0)), against new and
// delete of plain objects holding what a scene object holds.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/baseline.h"
#include "engine/core/world.h"

namespace {

constexpr int kObjects = 10000;

void BM_CreateDestroy_Engine(benchmark::State& state) {
    engine::World world;
    std::vector<engine::SceneObject*> objects(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) objects[i] = &world.CreateObject("o");
        for (engine::SceneObject* o : objects) engine::Destroy(*o);
        world.Step(0);
    }
}
BENCHMARK(BM_CreateDestroy_Engine)->Unit(benchmark::kMicrosecond);

void BM_CreateDestroy_Baseline(benchmark::State& state) {
    std::vector<bench::PlainObject*> objects(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) objects[i] = bench::NewPlainObject("o");
        for (bench::PlainObject* o : objects) bench::DeletePlainObject(o);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreateDestroy_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
