#pragma once
// Pool broadcast: a pool calls BroadcastSpawned after activating an object and BroadcastDespawned before
// deactivating it. Each reaches every component implementing IPoolListener on the object and its
// descendants active in the hierarchy, enabled or not, in pre-order, each call guarded. No receiver needed.
//
//   class Coin : public engine::Component, public engine::IPoolListener {
//       void OnSpawned() override { value_ = 1; }
//       void OnDespawned() override {}
//   };
//   obj.SetActive(true); engine::BroadcastSpawned(obj);

namespace engine {

class SceneObject;

class IPoolListener {
  public:
    virtual ~IPoolListener() = default;
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

void BroadcastSpawned(SceneObject& object);
void BroadcastDespawned(SceneObject& object);

}  // namespace engine
