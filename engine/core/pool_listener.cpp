#include "engine/core/pool_listener.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Whether a component is a listener depends on its class only: the cross-cast is made once per class, as a
// broadcast over a large copy otherwise spends most of its time in it.
bool IsListener(Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<IPoolListener*>(&c) != nullptr).first;
    return it->second;
}

template <typename Call>
void Broadcast(SceneObject& root, const char* what, Call call) {
    World::Current().CheckMainThread(what);
    // Receivers may deactivate or destroy what comes next: collect first, re-check at each turn.
    std::vector<Ref<Component>> receivers;
    root.VisitPreOrder(false, [&](const SceneObject& o) {
        for (Component* c : o.components())
            if (IsListener(*c)) receivers.emplace_back(c);
        return true;
    });
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (c == nullptr || !c->object().activeInHierarchy()) continue;
        auto* listener = detail::CastComponent<IPoolListener>(c);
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
