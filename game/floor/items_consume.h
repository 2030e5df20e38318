#pragma once
// ItemsConsume: flies items along an arc from startPoint to endPoint and keeps ConsumeValue, the sum of
// the values of the flights in progress.
//
//   consume.ConsumeItem(3, [](int v) { Pay(v); }, [](int v) { Done(v); });   // a pooled itemPrefab flies
//
// - A consumption needs both points and consumeInterval of game time since the last one; otherwise
//   nothing happens. Without an item (no go, no itemPrefab) the value is still counted and timed.
// - The flight is a 0->1 value tween over moveDuration (default ease and timing) whose target is this
//   object: an item destroyed in flight stops moving, and the completion still subtracts the value and
//   calls onComplete, so ConsumeValue never stays raised.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class ItemsConsume : public engine::Component {
  public:
    using Callback = std::function<void(int)>;

    engine::Ref<engine::SceneObject> itemPrefab;
    float consumeInterval = 0.1f;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    float moveDuration = 0.5f;
    float bendFactor = 0.5f;
    int ConsumeValue = 0;
    float _consumeTime = 0;

    void ConsumeItem(int value, Callback onConsume = nullptr, Callback onComplete = nullptr,
                     engine::Ref<engine::SceneObject> go = {});
    // S + p(E - S) + (0, sin(progress pi) x bendFactor x |S - E|, 0), p = progress clamped to [0, 1];
    // zero without both points.
    engine::Vector3 GetMovePosition(float progress) const;
    void SetItemPosition(engine::Ref<engine::SceneObject> item, float progress) const;
    // From the pool: detached, at the world origin with no rotation, active; none without itemPrefab.
    engine::Ref<engine::SceneObject> PopItem();
    void PushItem(engine::Ref<engine::SceneObject> item);
};
