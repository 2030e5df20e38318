/*
 * Turns raw physics trigger callbacks into filtered area events. Each callback passes a layer test
 * and a Listed test, so a collider is added once and only a listed one can stay or exit. The
 * _colliders list is the shared state behind both the Listed test and the highlight, so a change
 * to it has to be followed by RefreshHightLight.
 */
#include "game/floor/trigger_area.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "framework/core/game_object_extention.h"

bool TriggerArea::IsTriggerLayer(int layer) const {
    // Bit number = layer modulo 32 (the shift count keeps its low five bits), tested as a signed value.
    const std::uint32_t bit = std::uint32_t{1} << (static_cast<std::uint32_t>(layer) & 31u);
    // With _mask 6, layers 1 and 2 pass and layer 0 does not; layer 33 tests the same bit as layer
    // 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_mask) & bit) > 0;
}

void TriggerArea::RefreshHightLight() {
    if (engine::SceneObject* busy = _hObj.Get()) GameObjectExtention::CustomSetActive(*busy, !_colliders.empty());
    if (engine::SceneObject* idle = _iObj.Get()) GameObjectExtention::CustomSetActive(*idle, _colliders.empty());
}

bool TriggerArea::Listed(const engine::Collider& collider) const {
    return std::any_of(_colliders.begin(), _colliders.end(),
                       [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &collider; });
}

void TriggerArea::Start() {
    RefreshHightLight();
}

void TriggerArea::LateUpdate() {
    // Runs from the back so that erasing at i shifts only entries already checked.
    for (std::size_t i = _colliders.size(); i-- > 0;) {
        if (_colliders[i].Get() != nullptr) continue;
        _colliders.erase(_colliders.begin() + static_cast<std::ptrdiff_t>(i));
        RefreshHightLight();
    }
}

void TriggerArea::OnDisable() {
    // A collider still inside is forgotten too: its later stay and exit fail the Listed test until
    // it enters again.
    _colliders.clear();
    RefreshHightLight();
}

void TriggerArea::OnTriggerEnter(engine::Collider& other) {
    if (!IsTriggerLayer(other.object().layer()) || Listed(other)) return;
    // Added before the event is raised, so listeners already find the new collider in _colliders.
    _colliders.emplace_back(other);
    RefreshHightLight();
    OnAreaEnter.Invoke(engine::Ref<engine::SceneObject>(other.object()));
}

void TriggerArea::OnTriggerStay(engine::Collider& other) {
    if (!IsTriggerLayer(other.object().layer()) || !Listed(other)) return;
    OnAreaStay.Invoke(engine::Ref<engine::SceneObject>(other.object()));
}

void TriggerArea::OnTriggerExit(engine::Collider& other) {
    if (!IsTriggerLayer(other.object().layer()) || !Listed(other)) return;
    std::erase_if(_colliders, [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    RefreshHightLight();
    OnAreaExit.Invoke(engine::Ref<engine::SceneObject>(other.object()));
}
