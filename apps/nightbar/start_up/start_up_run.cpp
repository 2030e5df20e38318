/*
 * Takes a run from a packed content folder to its last frame. PrepareRun writes process-wide
 * settings, composes the runtime and requests the first scene, after which the caller's world is
 * stepped by RunFrames, whose shorter overloads all end in the one loop that also takes callbacks.
 * EndRun closes the run, and ResetProcessState clears the static state these steps share before
 * another run starts in the same process.
 */
#include "apps/nightbar/start_up/start_up_run.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/platform/application.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/console.h"
#include "engine/scene/content_loaders.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/platform/screen.h"
#include "engine/platform/sqlite_preference_store.h"
#include "engine/core/time.h"
#include "framework/app/app_testing.h"
#include "framework/app/service_origin.h"
#include "framework/assets/assets_testing.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "framework/net/http_data_task.h"
#include "framework/net/http_default_request.h"
#include "framework/net/http_task_transport.h"
#include "framework/tween/tween_testing.h"
#include "engine/platform/http_client.h"
#include "game/app/time_data.h"
#include "game/app/views/views_testing.h"
#include "game/sdk/game_sdk_testing.h"

namespace Nightbar {

namespace {

constexpr double kDefaultDt = 1.0 / 30.0;

}  // namespace

const char* Version() {
    return NIGHTBAR_VERSION;
}

bool PrepareRun(const RunSetup& setup) {
    namespace fs = std::filesystem;
    // The path is made absolute so that later loads do not depend on the working directory.
    const std::string content = fs::absolute(setup.content).lexically_normal().string();
    const std::string resources = content + "/Data/resources.orv";
    // The pack is checked before any setting is written, so this failure leaves the process state
    // untouched.
    if (!fs::is_regular_file(resources)) {
        engine::Console().Error("nightbar: no resources pack at " + resources + " (pack content/ first)");
        return false;
    }
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing, and an existing
    // folder is no error.
    fs::create_directories(setup.dataFolder, ec);
    engine::Application::SetDataPath(content + "/Data");
    engine::Application::SetStreamingAssetsPath(content + "/StreamingAssets");
    engine::Application::SetPersistentDataPath(setup.dataFolder);
    engine::Application::SetVersion(Version());
    engine::Network::SetReachability(setup.reachability);
    ServiceOrigin::Set(setup.serviceOrigin);
    Lum::HttpDefaultRequest::SetTransport(setup.transport ? setup.transport
                                                          : std::make_shared<Lum::HttpTaskTransport>());
    // The preference database lies inside the data folder, so this comes after the folder is
    // created.
    engine::Preferences::Install(
        std::make_unique<engine::SqlitePreferenceStore>(setup.dataFolder + "/preferences.db"));
    if (!ComposeRuntime(resources)) return false;
    // The scene list comes from the resources pack, so it is read only once ComposeRuntime has
    // succeeded. Its first entry is the scene the run starts with.
    const std::vector<std::string> scenes = engine::BuiltInSceneList();
    if (scenes.empty()) {
        engine::Console().Error("nightbar: the resources pack holds no scene");
        return false;
    }
    engine::Scenes::Load(scenes.front());
    return true;
}

double FrameDt() {
    const int rate = engine::Time().targetFrameRate();
    // A rate of 60 gives 1/60 s. Zero or a negative rate counts as unset and takes the default,
    // which also avoids a division by zero.
    return rate > 0 ? 1.0 / rate : kDefaultDt;
}

std::int64_t RunFrames(engine::World& world, std::int64_t frames) {
    // Infinity makes the time limit unreachable, and the empty functions are skipped by the loop.
    return RunFrames(world, frames, std::numeric_limits<double>::infinity(), {}, {});
}

std::int64_t RunFrames(engine::World& world, std::int64_t frames, double seconds) {
    return RunFrames(world, frames, seconds, {}, {});
}

std::int64_t RunFrames(engine::World& world, std::int64_t frames, double seconds, const std::function<void()>& before,
                       const std::function<void()>& after) {
    std::int64_t stepped = 0;
    // All limits are tested before a step, so the last frame may end past `seconds`. That limit is
    // compared with the world's total time, not the time since this call: a second call with the
    // same value returns 0 at once. FrameDt is asked again for each step, so a changed target rate
    // applies from the next frame.
    while (stepped < frames && world.time().unscaledTime() < seconds && !engine::Application::quitRequested()) {
        if (before) before();
        world.Step(FrameDt());
        if (after) after();
        ++stepped;
    }
    return stepped;
}

void ResetProcessState() {
    Lum::DataSqlite::Close();
    engine::BundleFile::UnloadAll(true);
    engine::Scenes::Reset();
    Lum::CoreTesting::ResetAll();
    Lum::AssetsTesting::ResetAll();
    AppTesting::ResetAll();
    Lum::TweenTesting::ResetAll();
    TimeData::ResetForTests();
    GameSdkTesting::ResetAll();
    Game::ViewsTesting::ResetAll();
    // From here the settings that PrepareRun installs are cleared as well, among them the
    // preference store, the reachability and the HTTP transport, so the next run has to call
    // PrepareRun again.
    engine::Preferences::Install(nullptr);
    engine::Application::Reset();
    engine::Network::Reset();
    Lum::HttpDefaultRequest::ResetTransport();
    Lum::HttpDataTask::ResetMaxReplyBytes();
    engine::HttpClientSettings::Reset();
    engine::Screen::Reset();
    engine::Device::Reset();
}

void EndRun() {
    engine::Application::Quit();
    engine::Application::RunQuitSequence();
}

}  // namespace Nightbar
