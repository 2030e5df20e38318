// The settings view's show and close (the window copy, its 77 element lookups, its mask, its sorting
// order, its mediator and the feature-switch read at focus) against instantiating and destroying the same
// template with the same 77 Transform::Find calls (target 3x). Both run on the packed content after the
// start-up road has reached "start", so the UI root and the asset layer are the runner's own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/start_up_run.h"
#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "framework/app/ui_manager.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "game/app/views/setting_mediator.h"
#include "game/app/views/setting_view.h"

namespace {

namespace fs = std::filesystem;

// The destroyed windows are swept (and their memory freed) at the end of a frame: one every so often,
// off the clock.
constexpr int kSweepEvery = 64;

engine::World* g_world = nullptr;

void Sweep(benchmark::State& state, int& count) {
    if (++count % kSweepEvery != 0) return;
    state.PauseTiming();
    g_world->Step(1.0 / 30);
    state.ResumeTiming();
}

void BM_ShowCloseSettingView(benchmark::State& state) {
    Game::UIManager& ui = Game::UIManager::Instance();
    int count = 0;
    for (auto _ : state) {
        ui.ShowUI(BaseSettingMediator::s_view, {}, {}, true);
        if (!BaseSettingMediator::s_view->uiObj) {
            state.SkipWithError("the settings view did not open");
            break;
        }
        ui.CloseUI(BaseSettingMediator::s_view);
        Sweep(state, count);
    }
}

void BM_InstantiateFindDestroy(benchmark::State& state) {
    std::shared_ptr<Lum::Asset> handle =
        Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Setting", "settingView");
    engine::Ref<engine::SceneObject> prefab =
        handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
    engine::Transform* layer = Lum::UIRoot2d::Instance() ? Lum::UIRoot2d::Instance()->GetLayerByIndex(2) : nullptr;
    if (!prefab || layer == nullptr) {
        state.SkipWithError("no settings template or UI layer");
        return;
    }
    Game::SettingViewElements fields;
    std::vector<std::string> paths;
    for (const Game::ViewElement& element : fields.Elements()) paths.push_back(element.path);
    int count = 0;
    for (auto _ : state) {
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(prefab);
        copy->transform().SetParent(layer, false);
        for (const std::string& path : paths) benchmark::DoNotOptimize(copy->transform().Find(path));
        engine::DestroyImmediate(*copy);
        Sweep(state, count);
    }
}

}  // namespace

BENCHMARK(BM_ShowCloseSettingView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateFindDestroy)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const fs::path root = fs::temp_directory_path() / "nightbar-views-bench";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(NIGHTBAR_PACKED_CONTENT, root / "content", fs::copy_options::recursive);
    Nightbar::ResetProcessState();
    auto world = std::make_unique<engine::World>();
    world->console().SetCapture(false);
    g_world = world.get();
    bool ready = Nightbar::PrepareRun({(root / "content").string(), (root / "data").string(),
                                       engine::NetworkReachability::NotReachable, nullptr});
    for (int frame = 0; ready && frame < 300 && engine::Scenes::Active().name() != "start"; ++frame)
        world->Step(Nightbar::FrameDt());
    ready = ready && engine::Scenes::Active().name() == "start";

    bench::RatioReporter reporter;
    if (ready) benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("settings view show and close / instantiate, 77 finds, destroy",
                        ready ? reporter.Ratio("BM_ShowCloseSettingView", "BM_InstantiateFindDestroy") : -1,
                        bench::Goal::AtMost, 3);

    Nightbar::EndRun();
    g_world = nullptr;
    world.reset();
    Nightbar::ResetProcessState();
    fs::remove_all(root);
    return ready ? 0 : 1;
}
