// The headless start-up: from the first scene "loader" through "init" (the start-up steps) to "start" of
// the bundle "Level", and on to the bar's real begin (the game start, the level load, the loading view's
// least 2 s and the bar's handshake), on the build's packed content copied into a fresh folder for every
// run (so each run writes a new log file, opens a new preference store and clears its preferences).
// Prints the frames and the milliseconds per run of each road; there is no target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/core.h>

#include "apps/nightbar/start_up/start_up_run.h"
#include "bench/summary.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/scene/scenes.h"
#include "game/idle/idle_mgr.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFrameLimit = 600;

struct Road {
    std::int64_t frames = 0;
    double milliseconds = 0;
    std::int64_t runs = 0;
};

Road g_toStart;
Road g_toBar;

bool AtStart() {
    return engine::Scenes::Active().name() == "start";
}

bool BarBegun() {
    const IdleMgr* idle = IdleMgr::Instance();
    return idle != nullptr && idle->IsBegan;
}

// Runs from "loader" until `done`, timing PrepareRun and the frames.
void RunRoad(benchmark::State& state, bool (*done)(), Road& road, const char* what) {
    const fs::path root = fs::temp_directory_path() / "nightbar-startup-bench";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(NIGHTBAR_PACKED_CONTENT, root / "content", fs::copy_options::recursive);
        Nightbar::ResetProcessState();
        auto world = std::make_unique<engine::World>();
        world->console().SetCapture(false);
        state.ResumeTiming();

        const auto begin = std::chrono::steady_clock::now();
        if (!Nightbar::PrepareRun({(root / "content").string(), (root / "data").string(),
                                   engine::NetworkReachability::NotReachable, nullptr})) {
            state.SkipWithError("the packed content did not compose");
            break;
        }
        std::int64_t frames = 0;
        while (frames < kFrameLimit && !done()) {
            world->Step(Nightbar::FrameDt());
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();

        state.PauseTiming();
        if (!done()) {
            state.SkipWithError(what);
            break;
        }
        road.frames = frames;
        road.milliseconds += std::chrono::duration<double, std::milli>(end - begin).count();
        ++road.runs;
        Nightbar::EndRun();
        world.reset();
        Nightbar::ResetProcessState();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(road.frames);
    fs::remove_all(root);
}

void BM_StartUpLoaderToStart(benchmark::State& state) {
    RunRoad(state, &AtStart, g_toStart, "\"start\" was not reached");
}

void BM_StartUpLoaderToTheBarsBegin(benchmark::State& state) {
    RunRoad(state, &BarBegun, g_toBar, "the bar did not begin");
}

double PerRun(const Road& road) {
    return road.runs > 0 ? road.milliseconds / static_cast<double>(road.runs) : -1.0;
}

}  // namespace

BENCHMARK(BM_StartUpLoaderToStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpLoaderToTheBarsBegin)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::ReportFigure(fmt::format("start-up from \"loader\" to \"start\" ({} frames), ms per run", g_toStart.frames),
                        PerRun(g_toStart));
    bench::ReportFigure(
        fmt::format("start-up from \"loader\" to the bar's real begin ({} frames), ms per run", g_toBar.frames),
        PerRun(g_toBar));
    return 0;
}
