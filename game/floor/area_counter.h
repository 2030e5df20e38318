#pragma once
// AreaCounter: per layer, the objects a trigger area reports inside it (wired to the area's enter and
// exit events). Layers are kept in the order first seen; each entry and exit is logged on VAX.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

class AreaCounter : public engine::Component {
  public:
    using LayerObjects = std::vector<engine::Ref<engine::SceneObject>>;
    // Layer number -> its objects, layers in the order first seen.
    std::vector<std::pair<int, LayerObjects>> _others;

    // A none object is ignored by every operation.
    void OnAreaEnter(engine::Ref<engine::SceneObject> other);
    void OnAreaExit(engine::Ref<engine::SceneObject> other);
    // Uniform over the layer's list (from the World's shared random); the drawn object may read null.
    engine::Ref<engine::SceneObject> RandomGameObjectByLayer(int layer);
    template <typename T>
    T* RandomGameObjectComponentByLayer(int layer) {
        engine::SceneObject* drawn = RandomGameObjectByLayer(layer).Get();
        return drawn != nullptr ? drawn->GetComponent<T>() : nullptr;
    }
    // An unknown layer name gives none.
    template <typename T>
    T* RandomGameObjectComponentByLayer(std::string_view layerName) {
        const int layer = engine::Layers::Number(layerName);
        return layer < 0 ? nullptr : RandomGameObjectComponentByLayer<T>(layer);
    }
    // Only objects that still exist, in list order.
    LayerObjects GetAllGameObjectsByLayer(int layer) const;
    LayerObjects GetAllGameObjectsInArea() const;
    bool ContainsGameObject(engine::Ref<engine::SceneObject> go) const;
    void Clear() { _others.clear(); }

  private:
    const LayerObjects* Find(int layer) const;
    LayerObjects* Find(int layer);
};
