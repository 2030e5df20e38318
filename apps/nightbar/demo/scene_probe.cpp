/*
 * Checks its two references, makes the copies under its own transform and then quits, all within
 * Start, so the demo ends on success and on failure alike.
 */
#include "apps/nightbar/demo/scene_probe.h"

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/scene/instantiate.h"

namespace Nightbar {

void SceneProbe::Start() {
    if (!settings || !tree) {
        engine::Console().Error("SceneProbe: the settings or the tree did not load");
        engine::Application::Quit();
        return;
    }
    engine::Console().Info(
        fmt::format("SceneProbe: read \"{}\": count {}", settings->name(), settings->count));
    // Counts the copies that were really made, so the log can show fewer than count. A count of 0
    // or less makes none and still quits.
    int made = 0;
    for (int i = 0; i < settings->count; ++i)
        if (engine::Instantiate(tree, transform())) ++made;
    engine::Console().Info(fmt::format("SceneProbe: instantiated \"{}\" {} times", tree->name(), made));
    engine::Application::Quit();
}

}  // namespace Nightbar
