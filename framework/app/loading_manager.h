#pragma once
// Lum::LoadingManager: loads a scene by name, out of a bundle or built in, and turns the engine's progress
// into a percentage that climbs by ADD_PROG_GAP a frame, for a smooth loading bar. Its loads are routines
// on the manager, which survives the scene change they cause.
//
//   Lum::LoadingManager::Instance()->LoadSceneByName("Level", "level1",
//       [](float percent) { bar.Set(percent); },            // 0 or 15 per released asset, 75, then the climb
//       [](const std::string& scene) { Ready(scene); },      // once, after the scene is active
//       false, [](const std::string& scene) { Failed(scene); });
//
// A single-scene load: the CameraGroup's game camera off (never back on), one frame, release of unused
// assets (their share is UNLOAD_PROG), the bundle's level load (the bar then stands at 75), the scene's load
// held at 90% while the display climbs, then the last climb to FULL_PROG through `update`, activation and
// `complete`. A scene the bundle or the engine does not know writes "no find scene:<name>" on the error
// channel; the single load then calls `fail`, the additive one ends silently.
//
// The progress values and the listener belong to the manager: a second load shares them. Each load waits
// on, and lets activate, the operation it started itself, so two loads at once both finish.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/scene/scenes.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {

class LoadingManager : public SingletonMonoBehaviorAutoCreateNoDestroy<LoadingManager> {
  public:
    using ProgressCallback = std::function<void(float)>;
    using SceneCallback = std::function<void(const std::string&)>;

    static constexpr int UNLOAD_PROG = 15;
    static constexpr int LOADING_SCENES_PROG = 60;
    static constexpr int CUSTOM_LOAD_PROG = 25;  // the scene's own share; nothing reads it
    static constexpr int ADD_PROG_GAP = 30;
    static constexpr int FULL_PROG = 100;

    // A bundle scene, keeping the progress values of an earlier load.
    virtual void LoadSceneByName(const std::string& abname, const std::string& name, ProgressCallback update,
                                 SceneCallback complete, SceneCallback fail);
    // From 0: a built-in scene when isFixed, else a bundle scene.
    virtual void LoadSceneByName(const std::string& abname, const std::string& name, ProgressCallback update,
                                 SceneCallback complete, bool isFixed, SceneCallback fail);
    void LoadSceneAddtive(const std::string& bundleName, const std::string& assetName, ProgressCallback update,
                          SceneCallback complete);
    void LoadFixedSceneAddtive(const std::string& name, ProgressCallback update, SceneCallback complete);
    // Starts the engine's unload; nothing waits for it.
    void UnloadSceneByName(const std::string& assetName);

    // For callers that drive the bar themselves.
    void SetProgress(int percent);
    int GetDisplayProgress() const { return _displayProgress; }

    const std::shared_ptr<engine::SceneLoadOperation>& operation() const { return _op; }

  private:
    engine::Routine IELoadSceneByName(std::string abname, std::string name, ProgressCallback update,
                                      SceneCallback complete, bool isFixed, SceneCallback fail);
    engine::Routine IELoadSceneAddtive(std::string bundleName, std::string assetName, bool isFixed,
                                       ProgressCallback update, SceneCallback complete);

    std::shared_ptr<engine::SceneLoadOperation> _op;
    int _displayProgress = 0;
    int _destProgress = 0;
    ProgressCallback updateProgress;
};

}  // namespace Lum
