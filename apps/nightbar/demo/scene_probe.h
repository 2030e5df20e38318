#pragma once
// Nightbar.SceneProbe: the demo component of the "start" scene. It reads its settings (a
// Nightbar.ProbeSettings data asset), instantiates its tree template that many times, logs a line for
// each step and asks the application to quit: the end of the demo run.
#include "apps/nightbar/demo/probe_settings.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Nightbar {

class SceneProbe : public engine::Component {
  public:
    engine::Ref<ProbeSettings> settings;
    engine::Ref<engine::SceneObject> tree;

    void Start() override;
};

}  // namespace Nightbar
