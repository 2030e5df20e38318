/*
 * Builds a scene and hands out its live root objects as a fresh list, so later changes to the
 * roots leave that list untouched.
 */
#include "engine/core/scene.h"

#include "engine/core/scene_object.h"

namespace engine {

Scene::Scene(std::string name, int handle, bool persistent)
    : name_(std::move(name)), handle_(handle), persistent_(persistent) {}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    const auto& roots = roots_.Live();
    out.reserve(roots.size());
    for (Transform* t : roots) out.push_back(&t->object());
    return out;
}

}  // namespace engine
