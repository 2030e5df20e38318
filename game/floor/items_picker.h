#pragma once
// ItemsPicker: flies picked items one after another into a row of pick points (the children of
// pickPoints), at most one pick per pickInterval of game time, each flight lasting pickInterval.
//
//   picker.PickItem(engine::Ref<engine::SceneObject>(cup));
//   engine::Ref<engine::SceneObject> last = picker.PopItem();   // back out, active, detached
//
// - Pick i flies to GetPickPoint(i): the child at i, clamped to the points in use
//   [0, max(min(children, showCount) - 1, 0)], or the picker itself without points. On arrival an item is
//   destroyed (autoDestroy), or parented under its point at local zero and identity, active only when i is
//   below showCount.
// - A flight follows the library's default ease and timing, and is killed silently when its item dies.
// - moveDuration is not read.
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class ItemsPicker : public engine::Component {
  public:
    engine::Ref<engine::Transform> pickPoints;
    float pickInterval = 0.1f;
    float moveDuration = 0.5f;
    bool autoDestroy = false;
    int showCount = 10;
    std::vector<engine::Ref<engine::SceneObject>> _items;
    std::vector<engine::tween::Tween> _tweens;
    float _pickTime = 0;

    void PickItem(engine::Ref<engine::SceneObject> item);
    engine::Ref<engine::SceneObject> PopItem();
    int GetItemCount() const { return static_cast<int>(_items.size()); }
    engine::Transform& GetPickPoint(int index);

    void OnDestroy() override;
};
