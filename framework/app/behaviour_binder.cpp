/*
 * Passes each engine callback first to the chained callbacks and then, for the three update kinds,
 * to the attached entities that ask for updates. Entities are held in the order they were added,
 * which sets both the update order and which one a lookup by name finds first.
 */
#include "framework/app/behaviour_binder.h"

#include <algorithm>

namespace Lum {

std::string_view ShortTypeName(std::string_view fullName) {
    // "Ns.Radar" gives "Radar"; a name without a dot comes back whole. The result is a view into
    // the argument, so it must not outlive that text.
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

template <typename Call>
void BehaviourBinder::ForEachUpdating(Call call) {
    // By index: an entity added during the walk is reached this frame, one removed is not.
    for (std::size_t i = 0; i < _hotfixComps.size(); ++i) {
        // The copied pointer keeps the entity alive if its own callback removes it or makes the
        // list reallocate.
        std::shared_ptr<MonoLikeEntity> entity = _hotfixComps[i];
        if (entity && entity->needUpdate) call(*entity);
    }
}

void BehaviourBinder::Start() {
    startCallback.Invoke();
}

void BehaviourBinder::Update() {
    updateCallback.Invoke();
    ForEachUpdating([](MonoLikeEntity& e) { e.Update(); });
}

void BehaviourBinder::FixedUpdate() {
    fixedUpdateCallback.Invoke();
    ForEachUpdating([](MonoLikeEntity& e) { e.FixedUpdate(); });
}

void BehaviourBinder::LateUpdate() {
    lateUpdateCallback.Invoke();
    ForEachUpdating([](MonoLikeEntity& e) { e.LateUpdate(); });
}

void BehaviourBinder::OnDestroy() {
    _hotfixComps.clear();
}

std::shared_ptr<MonoLikeEntity> BehaviourBinder::AddHotFixComponent(std::shared_ptr<MonoLikeEntity> entity) {
    if (!entity) return nullptr;
    // Listed before OnEnable and Start run, so either can already find the entity through
    // GetHotFixComponent.
    _hotfixComps.push_back(entity);
    entity->OnEnable();
    entity->Start();
    return entity;
}

std::shared_ptr<MonoLikeEntity> BehaviourBinder::GetHotFixComponent(std::string_view fullName) const {
    const std::string_view wanted = ShortTypeName(fullName);
    for (const auto& entity : _hotfixComps) {
        // Namespaces are ignored on both sides, so "A.Radar" also finds an entity of class
        // "B.Radar".
        if (entity && ShortTypeName(FullTypeNameOf(*entity)) == wanted) return entity;
    }
    return nullptr;
}

void BehaviourBinder::RemoveHotFixComponent(const std::shared_ptr<MonoLikeEntity>& entity) {
    auto it = std::find(_hotfixComps.begin(), _hotfixComps.end(), entity);
    if (it == _hotfixComps.end()) return;
    _hotfixComps.erase(it);
    entity->OnDestroy();
}

}  // namespace Lum
