#pragma once
// SingletonGameObject: the shared host scene object "SingletonObject" on which the creating singleton bases
// put their components. An active object of that name already in a loaded scene (placed by hand) is taken.
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Lum {
struct CoreTesting;
}

class SingletonGameObject {
  public:
    SingletonGameObject() = delete;

    // The cached host; looked up by name, else created, when missing.
    static engine::SceneObject* GetObject();

  private:
    friend struct Lum::CoreTesting;
    static inline engine::Ref<engine::SceneObject> s_SingletonObject;
};
