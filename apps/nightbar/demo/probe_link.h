#pragma once
// Nightbar.ProbeLink: a labelled link to another object of its tree, so copies show their references.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace Nightbar {

class ProbeLink : public engine::Component {
  public:
    std::string label;
    engine::Ref<engine::SceneObject> target;
};

}  // namespace Nightbar
