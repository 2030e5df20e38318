#pragma once
// GameObjectExtension: attach, find and detach plain entities and views on scene objects through their
// binders, and clear an object's children.
//
//   auto radar = GameObjectExtension::AddHotFixComponent(ship, std::make_shared<Radar>());
//   auto all = GameObjectExtension::GetHotFixComponentInChildren<Radar>(fleet);  // one per bound object
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "framework/app/behaviour_binder.h"
#include "framework/app/game_view.h"
#include "framework/app/view_binder.h"

class GameObjectExtension {
  public:
    GameObjectExtension() = delete;

    static std::shared_ptr<Lum::MonoLikeEntity> AddHotFixComponent(
        engine::SceneObject& go, std::shared_ptr<Lum::MonoLikeEntity> entity);
    static void RemoveHotFixComponent(engine::SceneObject& go,
                                      const std::shared_ptr<Lum::MonoLikeEntity>& entity);
    static std::shared_ptr<Lum::MonoLikeEntity> GetHotFixComponent(engine::SceneObject& go,
                                                                   std::string_view fullName);
    // One element per active object of go's hierarchy (go first, pre-order) that has a BehaviourBinder:
    // its match, or none.
    static std::vector<std::shared_ptr<Lum::MonoLikeEntity>> GetHotFixComponentInChildren(
        engine::SceneObject& go, std::string_view fullName);
    template <class T>
    static std::vector<std::shared_ptr<Lum::MonoLikeEntity>> GetHotFixComponentInChildren(
        engine::SceneObject& go) {
        return GetHotFixComponentInChildren(go, engine::TypeRegistry::Global().FullTypeName(typeid(T)));
    }

    static std::shared_ptr<Lum::GameView> AddHotFixViewComponent(engine::SceneObject& go,
                                                                 std::shared_ptr<Lum::GameView> view);
    static void RemoveHotFixViewComponent(engine::SceneObject& go,
                                          const std::shared_ptr<Lum::GameView>& view);
    static std::shared_ptr<Lum::GameView> GetHotFixViewComponent(engine::SceneObject& go,
                                                                 std::string_view fullName);

    // Destroys every direct child at the end of the frame; go stays.
    static void DestroyChildren(engine::SceneObject& go);
};
