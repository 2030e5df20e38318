/*
 * Runs the demo start-up as a coroutine: Start hands Boot to the component's routines, and Boot
 * goes from manifest to dependencies to level bundle to scene, suspending at its awaits. A step
 * relies on the one before it, so the first failure goes through Fail and ends the routine.
 */
#include "apps/nightbar/demo/boot_loader.h"

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/bundle_file.h"
#include "engine/bundle_manifest.h"
#include "engine/console.h"
#include "engine/scenes.h"

namespace Nightbar {

namespace {

// Returns void so that Boot can report and stop in one statement, co_return Fail(...). Quit does
// not end the coroutine by itself; the co_return does.
void Fail(const std::string& why) {
    engine::Console().Error("BootLoader: " + why);
    engine::Application::Quit();
}

engine::Routine Boot() {
    const std::string folder = BootLoader::BundleFolder();
    engine::Ref<engine::BundleFile> platform =
        engine::BundleFile::Open(folder + "/" + BootLoader::kPlatformBundle, 0);
    if (!platform) co_return Fail("the platform bundle did not open");
    engine::Ref<engine::BundleManifest> manifest = platform->Load<engine::BundleManifest>("BundleManifest");
    if (!manifest) co_return Fail("no \"BundleManifest\" in the platform bundle");
    const std::vector<std::string> needed = manifest->AllDependencies(BootLoader::kLevelBundle);
    engine::Console().Info(fmt::format("BootLoader: read the bundle manifest: {} bundles, {} needs {}",
                                       manifest->Bundles().size(), BootLoader::kLevelBundle,
                                       fmt::join(needed, ", ")));
    // The level goes last, after the bundles it depends on: needs of a and b give the order a, b,
    // level.orv.
    std::vector<std::string> order = needed;
    order.push_back(BootLoader::kLevelBundle);
    for (const std::string& name : order) {
        std::shared_ptr<engine::BundleRequest> request =
            engine::BundleFile::OpenAsync(folder + "/" + name, 7);
        // Awaited inside the loop, so the bundles open one after another and bundle() is read
        // after the request was waited for.
        co_await request;
        if (!request->bundle())
            co_return Fail(fmt::format("bundle {} did not open: {}", name, request->error()));
        engine::Console().Info(fmt::format("BootLoader: opened {}", name));
    }
    std::shared_ptr<engine::SceneLoadOperation> load = engine::Scenes::LoadAsync(BootLoader::kStartScene);
    if (!load) co_return Fail(fmt::format("scene \"{}\" cannot be loaded", BootLoader::kStartScene));
    engine::Console().Info(fmt::format("BootLoader: loading scene \"{}\"", BootLoader::kStartScene));
    co_await load;
}

}  // namespace

// The platform name is both the folder and the manifest bundle inside it, so Boot opens
// .../AssetBundles/StandaloneWindows/StandaloneWindows.
std::string BootLoader::BundleFolder() {
    return engine::Application::streamingAssetsPath() + "/AssetBundles/" + kPlatformBundle;
}

void BootLoader::Start() {
    engine::Console().Info("BootLoader: scene \"loader\" is up");
    StartRoutine("boot", Boot());
}

}  // namespace Nightbar
