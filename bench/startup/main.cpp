// The headless start-up: from the first scene "loader" through "init" (the start-up steps) to "start" of
// the bundle "Level", on the build's packed content copied into a fresh folder for every run (so each run
// writes a new log file, opens a new preference store and clears its preferences). Prints the frames and
// the milliseconds per run; there is no target.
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

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFrameLimit = 300;

std::int64_t g_frames = 0;
double g_milliseconds = 0;
std::int64_t g_runs = 0;

void BM_StartUpLoaderToStart(benchmark::State& state) {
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
        while (frames < kFrameLimit && engine::Scenes::Active().name() != "start") {
            world->Step(Nightbar::FrameDt());
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();

        state.PauseTiming();
        if (engine::Scenes::Active().name() != "start") {
            state.SkipWithError("\"start\" was not reached");
            break;
        }
        g_frames = frames;
        g_milliseconds += std::chrono::duration<double, std::milli>(end - begin).count();
        ++g_runs;
        Nightbar::EndRun();
        world.reset();
        Nightbar::ResetProcessState();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(g_frames);
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(BM_StartUpLoaderToStart)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::ReportFigure(
        fmt::format("start-up from \"loader\" to \"start\" ({} frames), ms per run", g_frames),
        g_runs > 0 ? g_milliseconds / static_cast<double>(g_runs) : -1.0);
    return 0;
}
