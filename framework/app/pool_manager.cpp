/*
 * Hands out copies of template objects and takes them back for reuse. One map leads from a
 * template's id to its pool, the other from the id of a copy that is out to its handle and pool.
 * SpawnObject makes the pool on demand, takes a copy and records it; Release erases the record and
 * returns the copy to the same pool. Other code may destroy copies meanwhile, so handles are
 * tested again and dead containers swept.
 */
#include "framework/app/pool_manager.h"

#include "engine/core/console.h"
#include "engine/scene/instantiate.h"
#include "engine/core/pool_listener.h"
#include "engine/core/world.h"
#include "framework/core/orv_timer.h"

namespace Lum {

void PoolManager::Init() {
    m_prefabLookup.clear();
    m_instanceLookup.clear();
    root = engine::Ref<engine::Transform>(transform());
}

void PoolManager::WarmPool(const engine::Ref<engine::SceneObject>& prefab, int size) {
    if (!prefab) {
        engine::Console().Error("PoolManager: cannot warm a pool of a missing template");
        return;
    }
    const int key = prefab->instanceId();
    // An existing pool is left as it is: warming with 10 after a first spawn made it with 1 adds
    // nothing.
    if (m_prefabLookup.contains(key)) return;
    auto factory = [this, prefab] {
        engine::Ref<engine::SceneObject> clone = InstantiatePrefab(prefab);
        if (clone) clone->SetActive(false);
        return clone;
    };
    m_prefabLookup.emplace(key, std::make_shared<Pool>(factory, size));
}

engine::Ref<engine::SceneObject> PoolManager::SpawnObject(const engine::Ref<engine::SceneObject>& prefab) {
    return SpawnObject(prefab, engine::Vector3{}, engine::Quaternion::identity);
}

engine::Ref<engine::SceneObject> PoolManager::SpawnObject(const engine::Ref<engine::SceneObject>& prefab,
                                                          const engine::Vector3& position,
                                                          const engine::Quaternion& rotation) {
    // A template whose bundle was unloaded reads null: no pool is made for it.
    if (!prefab) {
        engine::Console().Error("PoolManager: cannot spawn a missing template");
        return nullptr;
    }
    // The size counts only when the template has no pool yet. After this call the key exists, so
    // at() below cannot throw.
    WarmPool(prefab, 1);
    std::shared_ptr<Pool> pool = m_prefabLookup.at(prefab->instanceId());
    // The pool drops free containers whose copy was destroyed and makes a new copy instead.
    engine::Ref<engine::SceneObject> clone = pool->GetItem();
    if (!clone) {
        pool->DropNoneItems();
        engine::Console().Error("PoolManager: the template made no copy: " + prefab->name());
        return nullptr;
    }
    // Placed before it is activated, so code run by the activation and the spawn listeners already
    // sees the final position.
    clone->transform().SetPositionAndRotation(position, rotation);
    clone->SetActive(true);
    engine::BroadcastSpawned(*clone);
    if (!clone) {  // a listener destroyed it at once
        pool->DropNoneItems();
        return nullptr;
    }
    // Recorded only after the broadcast, so while the listeners run ReleaseObject does not know
    // this copy and returns false.
    m_instanceLookup[clone->instanceId()] = Spawned{clone, pool};
    return clone;
}

// A live copy is found by its id in one lookup; a destroyed one costs a scan of all copies that
// are out.
PoolManager::SpawnedMap::iterator PoolManager::FindSpawned(const engine::Ref<engine::SceneObject>& clone) {
    if (engine::SceneObject* live = clone.Get()) return m_instanceLookup.find(live->instanceId());
    // A destroyed copy has no id left to ask: match its handle's identity.
    const engine::Object::Handle& h = clone.handle();
    // An all-zero handle is turned away before the scan, so it matches no entry.
    if (h.serial == 0 && h.slot == 0 && h.generation == 0) return m_instanceLookup.end();
    for (auto it = m_instanceLookup.begin(); it != m_instanceLookup.end(); ++it) {
        const engine::Object::Handle& k = it->second.clone.handle();
        if (k.serial == h.serial && k.slot == h.slot && k.generation == h.generation) return it;
    }
    return m_instanceLookup.end();
}

bool PoolManager::ReleaseObject(const engine::Ref<engine::SceneObject>& clone, float delay) {
    if (FindSpawned(clone) == m_instanceLookup.end()) return false;
    if (delay <= 0) {
        Release(clone);
        return true;
    }
    // The timer holds a Ref instead of this, so it does nothing if the manager is gone when it
    // fires. Release looks the copy up again then, and ignores one that is no longer out.
    engine::Ref<PoolManager> self(this);
    OrvTimer::In(delay, [self, clone] {
        if (PoolManager* manager = self.Get()) manager->Release(clone);
    });
    return true;
}

void PoolManager::Release(const engine::Ref<engine::SceneObject>& clone) {
    auto it = FindSpawned(clone);
    if (it == m_instanceLookup.end()) return;
    // The pool pointer is copied first because erase destroys the entry holding it. Erasing before
    // the broadcast means a listener that releases the same copy again finds no record.
    std::shared_ptr<Pool> pool = it->second.pool;
    m_instanceLookup.erase(it);
    if (engine::SceneObject* live = clone.Get()) {
        engine::BroadcastDespawned(*live);
        live->SetActive(false);
        live->transform().SetParent(&transform(), true);
        pool->ReleaseItem(clone);
    } else {
        // Without the sweep its container would stay marked used for ever, one dead container per copy lost.
        pool->DropNoneItems();
    }
}

engine::Ref<engine::SceneObject> PoolManager::InstantiatePrefab(
    const engine::Ref<engine::SceneObject>& prefab) {
    engine::Ref<engine::SceneObject> clone =
        root ? engine::Instantiate(prefab, *root.Get()) : engine::Instantiate(prefab);
    if (clone) clone->SetActive(false);
    return clone;
}

void PoolManager::ClearPool() {
    for (auto& [key, pool] : m_prefabLookup) {
        for (const auto& container : pool->GetObjPoolContainerList())
            if (container->Item()) engine::Destroy(*container->Item());
    }
    // Cleared after the loop, which walks this map. A delayed release still pending then finds no
    // record and does nothing.
    m_prefabLookup.clear();
    m_instanceLookup.clear();
}

// Only looks: unlike a spawn, it makes no pool for an unknown template.
const PoolManager::Pool* PoolManager::FindPool(const engine::Ref<engine::SceneObject>& prefab) const {
    if (!prefab) return nullptr;
    auto it = m_prefabLookup.find(prefab->instanceId());
    return it == m_prefabLookup.end() ? nullptr : it->second.get();
}

}  // namespace Lum
