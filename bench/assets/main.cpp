// The asset layer: one template of a 100-asset bundle loaded through the facade and instantiated, with
// the bundle closed before each iteration (cold) and with the handle held elsewhere (warm); and one frame
// with 1,000 live, done handles over 100 bundles against an empty frame of the same world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/core/console.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/instantiate.h"
#include "engine/all/register_types.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/assets/assets_testing.h"
#include "framework/core/core_testing.h"
#include "framework/core/path_helper.h"

namespace {

using Json = nlohmann::ordered_json;

// A packed folder of `bundles` bundles of `perBundle` templates each, with its manifests and path map.
std::string PackFixture(const std::string& name, int bundles, int perBundle) {
    // The folder name is fixed, so whatever an earlier run left there is removed before packing.
    const std::string dir = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Json manifest = {{"format", 1}, {"bundles", Json::array()}};
    Json buildInfo = Json::object();
    std::string listing;
    std::string error;
    for (int b = 0; b < bundles; ++b) {
        // For b = 0 and i = 50 the loop packs Default/B0/t50.template into b0.orv and maps the key
        // b0@t50 to that path. The benchmarks ask for the same bundle and template names, so the
        // patterns must change together.
        const std::string bundle = fmt::format("b{}.orv", b);
        engine::BundleWriter writer;
        listing += bundle + ":\n";
        for (int i = 0; i < perBundle; ++i) {
            const std::string path = fmt::format("Default/B{}/t{}.template", b, i);
            // Doubled braces are fmt's escape for a single one. With i = 3 the text is
            // {"format":1,"root":{"name":"T3","children":[{"name":"C"}]}}, a root object with one
            // child.
            const std::string text =
                fmt::format(R"({{"format":1,"root":{{"name":"T{}","children":[{{"name":"C"}}]}}}})", i);
            writer.Add(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                           text.size()));
            listing += "\t" + path + "\n";
            buildInfo[fmt::format("b{}@t{}", b, i)] = Json::array({path});
        }
        writer.WriteFile(dir + "/" + bundle, error);
        manifest["bundles"].push_back({{"name", bundle},
                                       {"variant", ""},
                                       {"hash", std::string(32, '0')},
                                       {"dependencies", Json::array()}});
    }
    // The span only views the string and owns nothing. A temporary would be gone after the
    // statement, which is why the dumped JSON texts below are held in named variables first.
    auto bytes = [](const std::string& s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    engine::BundleWriter list;
    // The listing gathered in the loop, a bundle name followed by its tab-indented paths, is
    // packed as a bundle of its own.
    list.Add("Manifest.txt", bytes(listing));
    list.WriteFile(dir + "/manifest.orv", error);
    // The listing's bundle gets its own manifest entry, so 100 template bundles make 101 entries.
    // This has to happen before the manifest is dumped to text below.
    manifest["bundles"].push_back({{"name", "manifest.orv"},
                                   {"variant", ""},
                                   {"hash", std::string(32, '0')},
                                   {"dependencies", Json::array()}});
    // The manifest goes into a file of the BareZip form, unlike the template bundles, which use
    // the writer's default form.
    engine::BundleWriter platform(engine::BundleWriter::Form::BareZip);
    const std::string manifestText = manifest.dump();
    platform.Add("BundleManifest.manifest", bytes(manifestText));
    platform.WriteFile(dir + "/StandaloneWindows", error);
    const std::string info = buildInfo.dump();
    engine::WriteFileAtomically(dir + "/buildInfo.json", bytes(info), error);
    return dir;
}

// The runtime one benchmark needs, built over a packed folder. The framework state it resets is
// static and shared by the whole process, so two of these must not be alive at once.
struct Setup {
    explicit Setup(const std::string& dir) {
        world.console().SetEcho(false);
        engine::RegisterTypes(engine::TypeRegistry::Global());
        engine::InstallContentLoaders();
        // Both resets come before the path helper and the bundle manager are set up, since a
        // previous benchmark in this process has used the same static state.
        Lum::CoreTesting::ResetAll();
        Lum::AssetsTesting::ResetAll();
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(dir + "/", true);
        engine::SceneObject& app = world.CreateObject("App");
        // The manager's object is marked persistent before the manager is added and initialised.
        world.MarkPersistent(app);
        app.AddComponent<Lum::AssetBundleManager>();
        Lum::AssetBundleManager::Initialize();
        // One frame is stepped here so that the first-frame work of the new objects stays out of
        // the measured loop.
        world.Step(1.0 / 60);
    }
    // A destructor's body runs before the members are destroyed, so the bundles and asset state
    // are released while the world still exists.
    ~Setup() {
        engine::BundleFile::UnloadAll(true);
        Lum::AssetsTesting::ResetAll();
    }
    engine::World world;
};

void LoadAndInstantiate(benchmark::State& state, bool warm) {
    // A function-local static is built once, so the folder is packed on the first call and reused
    // by the cold and warm runs and by repeated calls from the benchmark library.
    static const std::string dir = PackFixture("nightbar_assets_bench_load", 1, 100);
    Setup setup(dir);
    std::shared_ptr<Lum::Asset> holder;
    // In the warm case this extra handle is held across the loop, so the Unload in each iteration
    // never gives up the last one and the bundle stays open.
    if (warm) holder = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("b0", "t50");
    for (auto _ : state) {
        auto handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("b0", "t50");
        auto copy = engine::Instantiate(engine::RefCast<engine::SceneObject>(handle->asset()));
        benchmark::DoNotOptimize(copy);
        // Only the load and the instantiation are timed. Destroying the copy and giving back the
        // handle happen with the clock stopped.
        state.PauseTiming();
        engine::DestroyImmediate(*copy);
        Lum::Assets::Unload(handle);
        // The cold case must start each iteration with the bundle closed.
        if (!warm) {
            Lum::Assets::UnloadUnusedAssets();  // the handle, then its bundle
            Lum::Assets::UnloadUnusedAssets();
        }
        state.ResumeTiming();
    }
    if (holder) Lum::Assets::Unload(holder);
}

void BM_LoadTemplateCold(benchmark::State& state) {
    LoadAndInstantiate(state, false);
}
void BM_LoadTemplateWarm(benchmark::State& state) {
    LoadAndInstantiate(state, true);
}
BENCHMARK(BM_LoadTemplateCold);
BENCHMARK(BM_LoadTemplateWarm);

void FrameWith(benchmark::State& state, bool handles) {
    // 100 bundles of 10 templates give the 1,000 handles. The empty case uses the same folder and
    // set-up, so the two frames differ only in the handles held.
    static const std::string dir = PackFixture("nightbar_assets_bench_frame", 100, 10);
    Setup setup(dir);
    std::vector<std::shared_ptr<Lum::Asset>> held;
    // All loads happen before the timed loop, and keeping the handles in the vector makes them
    // live for every measured frame.
    if (handles)
        for (int b = 0; b < 100; ++b)
            for (int i = 0; i < 10; ++i)
                held.push_back(
                    Lum::Assets::Load<engine::SceneObject>(fmt::format("Default/B{}/t{}.template", b, i)));
    for (auto _ : state) setup.world.Step(1.0 / 60);
    // The handles are given back while the setup is still alive, ahead of its destructor's reset
    // of the asset state.
    for (const auto& h : held) Lum::Assets::Unload(h);
}

void BM_StepEmpty(benchmark::State& state) {
    FrameWith(state, false);
}
void BM_StepThousandHandles(benchmark::State& state) {
    FrameWith(state, true);
}
BENCHMARK(BM_StepEmpty);
BENCHMARK(BM_StepThousandHandles);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped flag ends the program with 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter finds results by benchmark name, so these strings must match the registered
    // functions. A goal of 0.2 means a warm load may take at most a fifth of a cold one.
    bench::ReportFigure("warm / cold template load", reporter.Ratio("BM_LoadTemplateWarm", "BM_LoadTemplateCold"),
                        bench::Goal::AtMost, 0.2, 3);
    // With an empty frame of 1 microsecond, the frame with handles may take up to 20.
    bench::ReportFigure("frame with 1,000 handles / empty frame",
                        reporter.Ratio("BM_StepThousandHandles", "BM_StepEmpty"), bench::Goal::AtMost, 20);
    benchmark::Shutdown();
    return 0;
}
