/*
 * Keeps mediators by name and ties them to the frame callbacks of one persistent scene object.
 * Init makes that object and must run before a mediator is added with updates, since Chain does
 * nothing without the binder. Removal takes away the callbacks, the facade's registration and the
 * map entry, in that order.
 */
#include "game/app/global_behaviour_manger.h"

#include "engine/core/world.h"

void GlobalBehaviourManger::Init() {
    engine::World& world = engine::World::Current();
    engine::SceneObject& host = world.CreateObject("GlobalBehaviour");
    m_behaviourBinder = host.AddComponent<Lum::BehaviourBinder>();
    world.MarkPersistent(host);
}

std::shared_ptr<Game::GameMediator> GlobalBehaviourManger::GetGlobalMediator(
    const std::string& mediatorName) const {
    auto it = m_mediatorDic.find(mediatorName);
    return it == m_mediatorDic.end() ? nullptr : it->second;
}

void GlobalBehaviourManger::RemoveGlobalMediator(const std::string& mediatorName) {
    engine::Console().Warning("RemoveMediator: " + mediatorName);
    auto it = m_mediatorDic.find(mediatorName);
    if (it == m_mediatorDic.end()) return;
    Unchain(*it->second);
    Game::AppFacade::Instance().RemoveMediator(mediatorName);
    // Erased last, because the map's pointer keeps the mediator alive during the two calls above.
    m_mediatorDic.erase(it);
}

void GlobalBehaviourManger::Chain(const std::shared_ptr<Game::GameMediator>& mediator) {
    if (!m_behaviourBinder) return;
    const void* owner = mediator.get();
    // Each lambda holds a shared_ptr, so the mediator lives as long as its stored callbacks.
    // Unchain must pass the same owner pointer and name to remove them.
    m_behaviourBinder->updateCallback.Add(owner, "Update", [mediator] { mediator->Update(); });
    m_behaviourBinder->fixedUpdateCallback.Add(owner, "FixedUpdate", [mediator] { mediator->FixedUpdate(); });
    m_behaviourBinder->lateUpdateCallback.Add(owner, "LateUpdate", [mediator] { mediator->LateUpdate(); });
}

void GlobalBehaviourManger::Unchain(const Game::GameMediator& mediator) {
    if (!m_behaviourBinder) return;
    const void* owner = &mediator;
    m_behaviourBinder->updateCallback.Remove(owner, "Update");
    m_behaviourBinder->fixedUpdateCallback.Remove(owner, "FixedUpdate");
    m_behaviourBinder->lateUpdateCallback.Remove(owner, "LateUpdate");
}
