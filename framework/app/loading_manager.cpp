/*
 * Runs each scene load as a coroutine that polls once a frame and holds activation back until the
 * engine's progress reaches 0.9. The public load methods only choose arguments and start one of
 * two routines. The single-scene routine releases assets first and works with the manager's shared
 * progress values and listener, while the additive one reports to its own callback and leaves
 * those alone. In both, a null handle from the bundle or the engine ends the load before
 * `complete`.
 */
#include "framework/app/loading_manager.h"

#include <cmath>

#include "framework/app/camera_group.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"

namespace Lum {

namespace {

void NoFindScene(const std::string& name) {
    Log::Error(StringFormat("no find scene:{0}", name));
}

int Percent(float progress) {
    return static_cast<int>(std::floor(progress * 100.0f));
}

}  // namespace

void LoadingManager::LoadSceneByName(const std::string& abname, const std::string& name, ProgressCallback update,
                                     SceneCallback complete, SceneCallback fail) {
    StartRoutine(IELoadSceneByName(abname, name, std::move(update), std::move(complete), false, std::move(fail)));
}

void LoadingManager::LoadSceneByName(const std::string& abname, const std::string& name, ProgressCallback update,
                                     SceneCallback complete, bool isFixed, SceneCallback fail) {
    // A finished load leaves the display at 100 or more, which would skip both climbing loops, so
    // this one starts again from 0.
    _displayProgress = 0;
    _destProgress = 0;
    StartRoutine(
        IELoadSceneByName(abname, name, std::move(update), std::move(complete), isFixed, std::move(fail)));
}

void LoadingManager::LoadSceneAddtive(const std::string& bundleName, const std::string& assetName,
                                      ProgressCallback update, SceneCallback complete) {
    StartRoutine(IELoadSceneAddtive(bundleName, assetName, false, std::move(update), std::move(complete)));
}

void LoadingManager::LoadFixedSceneAddtive(const std::string& name, ProgressCallback update,
                                           SceneCallback complete) {
    StartRoutine(IELoadSceneAddtive("", name, true, std::move(update), std::move(complete)));
}

void LoadingManager::UnloadSceneByName(const std::string& assetName) {
    engine::Scenes::UnloadAsync(assetName);
}

// Moves the destination only, not the display, and reports to the listener the latest single-scene
// load left behind; before the first such load there is none to call.
void LoadingManager::SetProgress(int percent) {
    _destProgress = percent;
    if (updateProgress) updateProgress(static_cast<float>(percent));
}

// Strings and callbacks are taken by value because the coroutine outlives the call that started
// it; reference parameters could dangle after the first wait.
engine::Routine LoadingManager::IELoadSceneByName(std::string abname, std::string name, ProgressCallback update,
                                                  SceneCallback complete, bool isFixed, SceneCallback fail) {
    if (CameraGroup* group = CameraGroup::Instance(); group != nullptr && group->gameCamera)
        group->gameCamera->SetEnabled(false);
    co_await engine::NextFrame{};

    // Copied rather than moved: the release and bundle stages report through the member, but the
    // last climb calls `update` itself.
    updateProgress = update;
    bool unloaded = false;
    // The callback writes to a local of this coroutine, whose frame stays alive because the loop
    // below waits until the flag is set.
    AssetBundleManager::StartUnload(
        [&unloaded] { unloaded = true; },
        [this](int current, int total) {
            _destProgress = static_cast<int>(std::floor(static_cast<double>(current) / total)) * UNLOAD_PROG;
            if (updateProgress) updateProgress(static_cast<float>(_destProgress));
        },
        false);
    while (!unloaded) co_await engine::NextFrame{};

    // Declared outside the branch so that the bundle's level handle is held until the routine
    // ends, past the scene's activation.
    std::shared_ptr<Asset> level;
    if (!isFixed) {
        level = AssetBundleManager::LoadLevelAsync(abname, name);
        if (!level) {
            NoFindScene(name);
            if (fail) fail(name);
            co_return;
        }
        while (!level->isDone()) co_await engine::NextFrame{};
        _destProgress = UNLOAD_PROG + LOADING_SCENES_PROG;
        if (updateProgress) updateProgress(static_cast<float>(_destProgress));
    }
    // This load's own operation: a later load replaces _op, and this one must still be let through.
    const std::shared_ptr<engine::SceneLoadOperation> op =
        engine::Scenes::LoadAsync(name, engine::LoadSceneMode::Single);
    if (!op) {
        NoFindScene(name);
        if (fail) fail(name);
        co_return;
    }
    _op = op;
    op->SetActivationAllowed(false);

    // Every pass waits a frame: the engine's progress moves only between frames, so a pass whose display
    // already stands above its destination would otherwise spin for ever.
    while (!op->isDone() && op->progress() < 0.9f) {
        _destProgress = Percent(op->progress());
        bool waited = false;
        if (_destProgress == 0) {
            co_await engine::NextFrame{};
            waited = true;
        }
        // The display moves in whole steps, so it can pass its destination: from 0 towards 45 it
        // goes to 30, then 60. Nothing is reported here; callers see the climb through
        // GetDisplayProgress.
        while (_displayProgress < _destProgress) {
            _displayProgress += ADD_PROG_GAP;
            co_await engine::NextFrame{};
            waited = true;
        }
        if (!waited) co_await engine::NextFrame{};
    }

    _destProgress = FULL_PROG;
    while (_displayProgress < FULL_PROG) {
        _displayProgress += ADD_PROG_GAP;
        if (update) update(static_cast<float>(_displayProgress));
        co_await engine::NextFrame{};
    }

    op->SetActivationAllowed(true);
    while (!op->isDone()) co_await engine::NextFrame{};
    if (complete) complete(name);
}

engine::Routine LoadingManager::IELoadSceneAddtive(std::string bundleName, std::string assetName, bool isFixed,
                                                   ProgressCallback update, SceneCallback complete) {
    std::shared_ptr<Asset> level;
    if (!isFixed) {
        level = AssetBundleManager::LoadLevelAsync(bundleName, assetName);
        if (!level) {
            NoFindScene(assetName);
            co_return;
        }
        while (!level->isDone()) co_await engine::NextFrame{};
    }
    const std::shared_ptr<engine::SceneLoadOperation> op =
        engine::Scenes::LoadAsync(assetName, engine::LoadSceneMode::Additive);
    if (!op) {
        NoFindScene(assetName);
        co_return;
    }
    op->SetActivationAllowed(false);
    while (!op->isDone() && op->progress() < 0.9f) {
        // The loop ends at 0.9, so the callback gets at most 89 and `complete` is the only sign of
        // the end.
        if (update) update(static_cast<float>(Percent(op->progress())));
        co_await engine::NextFrame{};
    }
    op->SetActivationAllowed(true);
    while (!op->isDone()) co_await engine::NextFrame{};
    if (complete) complete(assetName);
}

}  // namespace Lum
