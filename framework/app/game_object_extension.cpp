/*
 * Puts plain entities and views on scene objects by way of binder components, which do the actual
 * holding. Adding makes sure there is a binder first, while finding and removing only use one that
 * already exists. Entities go through BehaviourBinder and views through ViewBinder.
 */
#include "framework/app/game_object_extension.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

std::shared_ptr<Lum::MonoLikeEntity> GameObjectExtension::AddHotFixComponent(
    engine::SceneObject& go, std::shared_ptr<Lum::MonoLikeEntity> entity) {
    if (!entity) return nullptr;
    auto* binder = go.GetComponent<Lum::BehaviourBinder>();
    if (binder == nullptr) binder = &go.AddComponent<Lum::BehaviourBinder>();
    // Set before the hand-over, so the binder receives an entity that already knows its transform.
    entity->transform = go.transform();
    return binder->AddHotFixComponent(std::move(entity));
}

void GameObjectExtension::RemoveHotFixComponent(engine::SceneObject& go,
                                                const std::shared_ptr<Lum::MonoLikeEntity>& entity) {
    // Without a binder there is nothing to detach, and none is created.
    if (auto* binder = go.GetComponent<Lum::BehaviourBinder>()) binder->RemoveHotFixComponent(entity);
}

std::shared_ptr<Lum::MonoLikeEntity> GameObjectExtension::GetHotFixComponent(engine::SceneObject& go,
                                                                             std::string_view fullName) {
    auto* binder = go.GetComponent<Lum::BehaviourBinder>();
    return binder ? binder->GetHotFixComponent(fullName) : nullptr;
}

std::vector<std::shared_ptr<Lum::MonoLikeEntity>> GameObjectExtension::GetHotFixComponentInChildren(
    engine::SceneObject& go, std::string_view fullName) {
    std::vector<std::shared_ptr<Lum::MonoLikeEntity>> found;
    // One element per bound object, even when an object carries more than one binder.
    auto visit = [&](auto& self, engine::SceneObject& obj) -> void {
        // An inactive object ends its whole branch, children included; if go itself is inactive
        // the result is empty.
        if (!obj.activeInHierarchy()) return;
        // A binder without a match adds a null, so callers must check each element. A matching
        // root with one bound but unmatched child gives {match, null}.
        if (auto* binder = obj.GetComponent<Lum::BehaviourBinder>())
            found.push_back(binder->GetHotFixComponent(fullName));
        const engine::Transform& t = obj.transform();
        for (int i = 0; i < t.childCount(); ++i) self(self, t.GetChild(i).object());
    };
    visit(visit, go);
    return found;
}

std::shared_ptr<Lum::GameView> GameObjectExtension::AddHotFixViewComponent(
    engine::SceneObject& go, std::shared_ptr<Lum::GameView> view) {
    return Lum::ViewBinder::Create(go).AddHotFixViewComponent(std::move(view));
}

void GameObjectExtension::RemoveHotFixViewComponent(engine::SceneObject& go,
                                                    const std::shared_ptr<Lum::GameView>& view) {
    if (auto* binder = go.GetComponent<Lum::ViewBinder>()) binder->RemoveHotFixViewComponent(view);
}

std::shared_ptr<Lum::GameView> GameObjectExtension::GetHotFixViewComponent(engine::SceneObject& go,
                                                                           std::string_view fullName) {
    auto* binder = go.GetComponent<Lum::ViewBinder>();
    return binder ? binder->GetHotFixViewComponent(fullName) : nullptr;
}

void GameObjectExtension::DestroyChildren(engine::SceneObject& go) {
    const engine::Transform& t = go.transform();
    // Counting upwards works because destruction waits for the end of the frame, so childCount and
    // the indices hold still during the loop. With immediate removal, every second child would be
    // skipped.
    for (int i = 0; i < t.childCount(); ++i) engine::Destroy(t.GetChild(i).object());
}
