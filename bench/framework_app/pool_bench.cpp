// A pooled spawn and release of a 20-object template against instantiating and destroying it, from a
// warmed pool, 10,000 times each.
//   the template: a root, 4 children, 15 grandchildren; each object has a mesh renderer, five carry a
//   pool listener. Both loops step one frame every 100 iterations, so the baseline's destroy sweep counts.
//   target: the pool loop at least 5x faster than the baseline.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/console.h"
#include "engine/scene/instantiate.h"
#include "engine/core/pool_listener.h"
#include "engine/all/register_types.h"
#include "engine/render/renderer.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "framework/app/pool_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/core/core_testing.h"

namespace {

// Times two ways of producing and discarding the same object tree and reports how many times
// slower the unpooled way is. Both cases run through a shared wrapper that clears framework state,
// builds a template in a new world, steps it once and hands it to the timed body. The type
// registration in main comes before the benchmarks run, since the template uses those component
// types. The iteration count is a multiple of the step interval, so the last iteration ends with a
// step and leaves no destroyed copies waiting for one.
constexpr int kIterations = 10000;
constexpr int kStepEvery = 100;
constexpr double kDt = 1.0 / 60;

long g_notices = 0;

class Sparkle : public engine::Component, public engine::IPoolListener {
  public:
    void OnSpawned() override { ++g_notices; }
    void OnDespawned() override { ++g_notices; }
};

void RegisterBenchTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    Lum::RegisterAppTypes(types);
    types.Component<Sparkle>("Bench.Sparkle");
}

engine::Ref<engine::SceneObject> BuildTemplate(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("Coin");
    std::vector<engine::SceneObject*> all{&root};
    for (int c = 0; c < 4; ++c) {
        engine::SceneObject& child = world.CreateObject("Part" + std::to_string(c), root);
        all.push_back(&child);
        // The first three children get 4 pieces and the last gets 3, so 4 + 4 + 4 + 3 = 15
        // grandchildren, and with the root and 4 children the tree has 20 objects.
        for (int g = 0; g < (c < 3 ? 4 : 3); ++g)
            all.push_back(&world.CreateObject("Piece" + std::to_string(g), child));
    }
    // The list holds objects in creation order with the root at index 0, so the listeners land on
    // indices 0, 4, 8, 12 and 16.
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->AddComponent<engine::MeshRenderer>();
        if (i % 4 == 0) all[i]->AddComponent<Sparkle>();  // 5 of the 20
    }
    return root;
}

// A fresh World and framework state around each case.
template <class Body>
void InWorld(benchmark::State& state, Body body) {
    Lum::CoreTesting::ResetAll();
    Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    {
        // The inner block ends the world's life before the second reset, so framework state is
        // cleared when no scene object is left. The template reference is declared after the world
        // and is therefore destroyed first.
        engine::World world;
        world.console().SetCapture(false);
        world.console().SetEcho(false);
        engine::Ref<engine::SceneObject> prefab = BuildTemplate(world);
        world.Step(kDt);
        body(state, world, prefab);
    }
    Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    Lum::CoreTesting::ResetAll();
    benchmark::DoNotOptimize(g_notices);
}

void BM_PoolSpawnRelease(benchmark::State& state) {
    InWorld(state,
            [](benchmark::State& s, engine::World& world, const engine::Ref<engine::SceneObject>& prefab) {
                Lum::PoolManager& pools = *Lum::PoolManager::Instance();
                pools.WarmPool(prefab, 1);
                world.Step(kDt);
                int n = 0;
                for (auto _ : s) {
                    // Spawn and release sit in one iteration, so the loop holds one spawned object
                    // at a time and a pool warmed with 1 is enough.
                    pools.ReleaseObject(pools.SpawnObject(prefab), 0);
                    if (++n % kStepEvery == 0) world.Step(kDt);
                }
            });
}

void BM_InstantiateDestroy(benchmark::State& state) {
    InWorld(state,
            [](benchmark::State& s, engine::World& world, const engine::Ref<engine::SceneObject>& prefab) {
                int n = 0;
                for (auto _ : s) {
                    engine::Ref<engine::SceneObject> copy = engine::Instantiate(prefab);
                            // The copy is marked here and swept by a later step, so up to 100
                            // copies can be pending when the step runs.
                            engine::Destroy(*copy);
                    if (++n % kStepEvery == 0) world.Step(kDt);
                }
            });
}

}  // namespace

BENCHMARK(BM_PoolSpawnRelease)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateDestroy)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RegisterBenchTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The baseline is the numerator, so higher is better: 50 us against 10 us gives 5 and just
    // meets the goal. The names carry the iteration suffix that the benchmark library appends, so
    // a change to kIterations must be repeated in both strings.
    bench::ReportFigure(
        "instantiate and destroy / pooled spawn and release",
        reporter.Ratio("BM_InstantiateDestroy/iterations:10000", "BM_PoolSpawnRelease/iterations:10000"),
        bench::Goal::AtLeast, 5);
    return 0;
}
