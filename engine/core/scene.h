#pragma once
// engine::Scene: a named set of root objects, in order. The World starts with one empty loaded scene,
// active, and the persistent scene (objects marked persistent live there across scene changes). Loading,
// unloading and building scenes by name come with the scene loader.
//
//   engine::Scene& level = world.CreateScene("Level1");
//   world.SetActiveScene(level);
//   for (engine::SceneObject* root : level.GetRootObjects()) { ... }
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class SceneObject;

class Scene {
  public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }

    std::size_t rootCount() const { return roots_.Live().size(); }
    std::vector<SceneObject*> GetRootObjects() const;
    // The same list; empty once the scene is unloaded.
    std::vector<SceneObject*> Roots() const { return GetRootObjects(); }

  private:
    friend class World;
    friend class Transform;
    Scene(std::string name, int handle, bool persistent);

    std::string name_;
    int handle_;
    bool persistent_;
    bool loaded_ = true;
    detail::TransformList roots_;
};

}  // namespace engine
