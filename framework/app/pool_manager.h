#pragma once
// Lum::PoolManager: one pool of reusable scene objects per template. Idle copies are inactive children of
// the manager's persistent object; a spawned copy is active and has had "OnSpawned" (engine::IPoolListener)
// before SpawnObject returns, a released one gets "OnDespawned" before it is deactivated.
//
//   engine::Ref<engine::SceneObject> coin = Lum::PoolManager::Instance()->SpawnObject(coinTemplate, pos,
//   rot); Lum::PoolManager::Instance()->ReleaseObject(coin, 0);
//
// A none or destroyed template spawns nothing (console error, no pool). Copies destroyed by someone else
// are dropped from their pool, in use or idle, when met. A delayed release cannot be cancelled. Main thread.
#include <memory>
#include <unordered_map>

#include "engine/math/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/core/object_pool.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {

class PoolManager : public SingletonMonoBehaviorAutoCreateNoDestroy<PoolManager> {
  public:
    using Pool = ObjectPool<engine::Ref<engine::SceneObject>>;

    void Init() override;

    void WarmPool(const engine::Ref<engine::SceneObject>& prefab, int size);
    engine::Ref<engine::SceneObject> SpawnObject(const engine::Ref<engine::SceneObject>& prefab);
    engine::Ref<engine::SceneObject> SpawnObject(const engine::Ref<engine::SceneObject>& prefab,
                                                 const engine::Vector3& position,
                                                 const engine::Quaternion& rotation);
    // False (and nothing happens) when clone is not a copy spawned here and still out.
    bool ReleaseObject(const engine::Ref<engine::SceneObject>& clone, float delay);
    void Release(const engine::Ref<engine::SceneObject>& clone);
    engine::Ref<engine::SceneObject> InstantiatePrefab(const engine::Ref<engine::SceneObject>& prefab);
    // Destroys every copy, idle or spawned, and forgets every pool.
    void ClearPool();

    // For inspection: the template's pool, or null.
    const Pool* FindPool(const engine::Ref<engine::SceneObject>& prefab) const;
    int SpawnedCount() const { return static_cast<int>(m_instanceLookup.size()); }

    engine::Ref<engine::Transform> root;

  private:
    struct Spawned {
        engine::Ref<engine::SceneObject> clone;
        std::shared_ptr<Pool> pool;
    };
    using SpawnedMap = std::unordered_map<int, Spawned>;

    SpawnedMap::iterator FindSpawned(const engine::Ref<engine::SceneObject>& clone);

    // Keyed by the template's instance id and the copy's: ids are never reused, so a destroyed object's
    // entry can never stand for a new one.
    std::unordered_map<int, std::shared_ptr<Pool>> m_prefabLookup;
    SpawnedMap m_instanceLookup;
};

}  // namespace Lum
