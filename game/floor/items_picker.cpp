/*
 * Picks and pops work as a stack over two parallel lists: PickItem appends one flight and one item
 * entry, and PopItem takes one off the end of each. The flight moves the item step by step, and
 * its completion handler then destroys it or settles it under its point. Both handlers check their
 * references when they run, because an item, a point or the picker may be gone by then.
 */
#include "game/floor/items_picker.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/core/game_object_extention.h"

// With 5 points and showCount 3, last is 2, so index 4 gives the third point.
engine::Transform& ItemsPicker::GetPickPoint(int index) {
    engine::Transform* points = pickPoints.Get();
    if (points == nullptr || points->childCount() == 0) return transform();
    // Never below 0: a picker with showCount 0 or less flies every item to its first point (hidden there).
    const int last = std::max(std::min(points->childCount(), showCount) - 1, 0);
    return points->GetChild(std::clamp(index, 0, last));
}

void ItemsPicker::PickItem(engine::Ref<engine::SceneObject> item) {
    engine::SceneObject* object = item.Get();
    if (object == nullptr || std::find(_items.begin(), _items.end(), item) != _items.end()) return;
    const float now = engine::Time().time();
    if (now - _pickTime < pickInterval) return;
    _pickTime = now;

    const int index = static_cast<int>(_tweens.size());
    const engine::Ref<engine::Transform> target(GetPickPoint(index));
    const engine::Ref<ItemsPicker> self(*this);
    engine::tween::Tween flight = engine::tween::Value(0, 1, pickInterval, [item, target](float t) {
        engine::SceneObject* flying = item.Get();
        engine::Transform* point = target.Get();
        if (flying == nullptr || point == nullptr) return;
        engine::Transform& pose = flying->transform();
        // Each step starts from the current pose, not the one at take-off, so the steps compound;
        // at t = 1 the item lands on the point itself.
        pose.SetPosition(engine::Vector3::Lerp(pose.position(), point->position(), std::clamp(t, 0.0f, 1.0f)));
        pose.SetRotation(engine::Quaternion::Slerp(pose.rotation(), point->rotation(), t));
    });
    flight.SetTarget(engine::Ref<engine::Object>(*object)).OnComplete([self, item, target, index] {
        ItemsPicker* picker = self.Get();
        engine::SceneObject* arrived = item.Get();
        if (picker == nullptr || arrived == nullptr) return;
        if (picker->autoDestroy) {
            GameObjectExtention::CustomSetActive(*arrived, false);
            engine::Destroy(*arrived);
            return;
        }
        engine::Transform* point = target.Get();
        arrived->transform().SetParent(point, false);
        arrived->transform().SetLocalPosition(engine::Vector3::zero);
        arrived->transform().SetLocalRotation(engine::Quaternion::identity);
        GameObjectExtention::CustomSetActive(*arrived, index < picker->showCount);
    });
    _tweens.push_back(flight);
    // An item due to be destroyed gets an empty entry, which keeps both lists the same length;
    // PopItem then returns an empty reference.
    _items.push_back(autoDestroy ? engine::Ref<engine::SceneObject>() : item);
}

engine::Ref<engine::SceneObject> ItemsPicker::PopItem() {
    if (_items.empty()) return {};
    if (!_tweens.empty()) {
        engine::tween::Tween flight = _tweens.back();
        // Left running, the flight would later parent the popped item back under its point.
        if (flight.IsActive()) flight.Complete();
        _tweens.pop_back();
    }
    const engine::Ref<engine::SceneObject> item = _items.back();
    _items.pop_back();
    if (engine::SceneObject* object = item.Get()) {
        object->transform().SetParent(nullptr, true);
        GameObjectExtention::CustomSetActive(*object, true);
    }
    return item;
}

void ItemsPicker::OnDestroy() {
    // The flights are dropped without being completed, so a dying picker settles no items.
    for (engine::tween::Tween& flight : _tweens) flight.Kill(false);
    _tweens.clear();
    _items.clear();
}
