#pragma once
// Nightbar.BootLoader: the demo start-up of the "loader" scene. It opens the platform bundle from the
// bundle folder at offset 0 and reads its "BundleManifest", opens the dependencies of "level.orv" and then
// "level.orv" asynchronously at offset 7, and loads the scene "start" asynchronously. One console line per
// step; a failure logs an error and asks the application to quit.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace Nightbar {

class BootLoader : public engine::Component {
  public:
    static constexpr const char* kPlatformBundle = "StandaloneWindows";
    static constexpr const char* kLevelBundle = "level.orv";
    static constexpr const char* kStartScene = "start";

    void Start() override;

    // The folder of the bundles: <streamingAssetsPath>/AssetBundles/StandaloneWindows.
    static std::string BundleFolder();
};

}  // namespace Nightbar
