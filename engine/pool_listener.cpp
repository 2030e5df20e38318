/*
 * Tells the pool listeners found under an object that it was spawned or despawned, by collecting
 * them first and then calling them one by one.
 */
#include "engine/pool_listener.h"

#include <vector>

#include "engine/guard.h"
#include "engine/world.h"

namespace engine {

namespace {

template <typename Call>
void Broadcast(SceneObject& root, const char* what, Call call) {
    World::Current().CheckMainThread(what);
    // Receivers may deactivate or destroy what comes next: collect first, re-check at each turn.
    std::vector<Ref<Component>> receivers;
    root.VisitPreOrder(false, [&](const SceneObject& o) {
        for (Component* c : o.components())
            if (dynamic_cast<IPoolListener*>(c) != nullptr) receivers.emplace_back(c);
        return true;
    });
    // Components added by a receiver during this loop are not in the list and get no call.
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // If the first of three receivers deactivates the object holding the other two, both are
        // skipped.
        if (c == nullptr || !c->object().activeInHierarchy()) continue;
        auto* listener = dynamic_cast<IPoolListener*>(c);
        Guard([&] { call(*listener); },
              [&] { return std::string(what) + " of " + c->fullTypeName() + " on \"" + c->name() + "\""; });
    }
}

}  // namespace

void BroadcastSpawned(SceneObject& object) {
    Broadcast(object, "OnSpawned", [](IPoolListener& l) { l.OnSpawned(); });
}

void BroadcastDespawned(SceneObject& object) {
    Broadcast(object, "OnDespawned", [](IPoolListener& l) { l.OnDespawned(); });
}

}  // namespace engine
