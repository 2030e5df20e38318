/*
 * Flies an item from one point to another and keeps a running total of the values under way.
 * ConsumeItem adds the value, takes the given object or a pooled one, and starts a tween that
 * moves it through SetItemPosition; the completion disposes of the item and subtracts the value
 * again.
 */
#include "game/floor/items_consume.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/tween.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/app/pool_manager.h"
#include "framework/core/game_object_extention.h"

void ItemsConsume::ConsumeItem(int value, Callback onConsume, Callback onComplete,
                               engine::Ref<engine::SceneObject> go) {
    if (startPoint.Get() == nullptr || endPoint.Get() == nullptr) return;
    const float now = engine::Time().time();
    // A call that comes too early is dropped, not queued: at the default 0.1, one made 0.05 after
    // the last adds nothing and calls neither callback.
    if (now - _consumeTime < consumeInterval) return;
    ConsumeValue += value;
    if (onConsume) onConsume(value);
    _consumeTime = now;

    // Remembered for the completion, because a caller's object is destroyed at the end while a
    // pooled one goes back to the pool.
    const bool given = go.Get() != nullptr;
    const engine::Ref<engine::SceneObject> item = given ? go : PopItem();
    SetItemPosition(item, 0);
    // The tween holds references, not raw pointers, so its callbacks can find the component or the
    // item gone.
    const engine::Ref<ItemsConsume> self(*this);
    engine::tween::Value(0, 1, moveDuration,
                         [self, item](float t) {
                             if (const ItemsConsume* consume = self.Get()) consume->SetItemPosition(item, t);
                         })
        .SetTarget(engine::Ref<engine::Object>(object()))
        .OnComplete([self, item, given, value, onComplete] {
            ItemsConsume* consume = self.Get();
            if (consume == nullptr) return;
            if (engine::SceneObject* flown = item.Get()) {
                if (given) {
                    GameObjectExtention::CustomSetActive(*flown, false);
                    engine::Destroy(*flown);
                } else {
                    consume->PushItem(item);
                }
            }
            // Subtracted before onComplete, so the callback sees only the other flights: with 3
            // and 2 under way, the end of the 3 leaves 2.
            consume->ConsumeValue -= value;
            if (onComplete) onComplete(value);
        });
}

engine::Vector3 ItemsConsume::GetMovePosition(float progress) const {
    const engine::Transform* start = startPoint.Get();
    const engine::Transform* end = endPoint.Get();
    if (start == nullptr || end == nullptr) return engine::Vector3::zero;
    const engine::Vector3 s = start->position();
    const engine::Vector3 e = end->position();
    const float distance = engine::Vector3::Distance(s, e);
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // The sine is 0 at both ends and 1 halfway, so points 4 apart with a bendFactor of 0.5 give a
    // peak 2 above the straight line.
    const float rise = std::sin(progress * std::numbers::pi_v<float>) * bendFactor * distance;
    return s + (e - s) * p + engine::Vector3(0, rise, 0);
}

void ItemsConsume::SetItemPosition(engine::Ref<engine::SceneObject> item, float progress) const {
    if (engine::SceneObject* object = item.Get()) object->transform().SetPosition(GetMovePosition(progress));
}

engine::Ref<engine::SceneObject> ItemsConsume::PopItem() {
    if (itemPrefab.Get() == nullptr) return {};
    engine::Ref<engine::SceneObject> item = Lum::PoolManager::Instance()->SpawnObject(itemPrefab);
    if (engine::SceneObject* object = item.Get()) {
        // Detached first, so the position and rotation set next do not depend on the pool's
        // parent.
        object->transform().SetParent(nullptr, true);
        object->transform().SetPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
        GameObjectExtention::CustomSetActive(*object, true);
    }
    return item;
}

void ItemsConsume::PushItem(engine::Ref<engine::SceneObject> item) {
    engine::SceneObject* object = item.Get();
    if (object == nullptr) return;
    GameObjectExtention::CustomSetActive(*object, false);
    Lum::PoolManager::Instance()->ReleaseObject(item, 0);
}
