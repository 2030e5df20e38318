#pragma once
// Nightbar.ProbeLink: a labelled link to another object of its tree, so copies show their references.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Nightbar {

class ProbeLink : public engine::Component {
  public:
    std::string label;
    engine::Ref<engine::SceneObject> target;
};

}  // namespace Nightbar
