/*
 * Keeps one list of object references per layer, filled on entry and trimmed on exit, and answers
 * queries from those lists. Every lookup by object uses the layer the object has at that moment,
 * so it relies on the object keeping the layer it entered with. References to destroyed objects
 * can stay in a list; the GetAll queries skip them, while the random draw does not.
 */
#include "game/floor/area_counter.h"

#include <algorithm>
#include <string>

#include "framework/core/log.h"

namespace {

bool Holds(const AreaCounter::LayerObjects& list, const engine::Ref<engine::SceneObject>& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

void AppendExisting(const AreaCounter::LayerObjects& list, AreaCounter::LayerObjects& out) {
    for (const auto& object : list)
        if (object.Get() != nullptr) out.push_back(object);
}

}  // namespace

// The pointer leads into _others, so adding a new layer or clearing the lists invalidates it.
const AreaCounter::LayerObjects* AreaCounter::Find(int layer) const {
    for (const auto& [number, list] : _others)
        if (number == layer) return &list;
    return nullptr;
}

AreaCounter::LayerObjects* AreaCounter::Find(int layer) {
    // Casting const away is allowed here because this overload runs on a non-const counter.
    return const_cast<LayerObjects*>(std::as_const(*this).Find(layer));
}

void AreaCounter::OnAreaEnter(engine::Ref<engine::SceneObject> other) {
    engine::SceneObject* object = other.Get();
    if (object == nullptr) return;
    const int layer = object->layer();
    LayerObjects* list = Find(layer);
    if (list == nullptr) list = &_others.emplace_back(layer, LayerObjects()).second;
    // A repeated entry is dropped, so each object is listed once per layer and a single exit
    // removes it.
    if (Holds(*list, other)) return;
    list->push_back(other);
    Log::VAX(object->name() + " Enter Area " + std::to_string(layer));
}

void AreaCounter::OnAreaExit(engine::Ref<engine::SceneObject> other) {
    engine::SceneObject* object = other.Get();
    if (object == nullptr) return;
    const int layer = object->layer();
    LayerObjects* list = Find(layer);
    if (list == nullptr || !Holds(*list, other)) return;
    list->erase(std::find(list->begin(), list->end(), other));
    Log::VAX(object->name() + " Exit Area " + std::to_string(layer));
}

engine::Ref<engine::SceneObject> AreaCounter::RandomGameObjectByLayer(int layer) {
    const LayerObjects* list = Find(layer);
    // A layer's list remains after its last object leaves, so an empty list has to be handled as
    // well as an unknown layer.
    if (list == nullptr || list->empty()) return {};
    // The upper bound must be exclusive: three objects give Range(0, 3) and valid indexes 0 to 2.
    const int index = engine::World::Current().random().Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<std::size_t>(index)];
}

AreaCounter::LayerObjects AreaCounter::GetAllGameObjectsByLayer(int layer) const {
    LayerObjects out;
    if (const LayerObjects* list = Find(layer)) AppendExisting(*list, out);
    return out;
}

AreaCounter::LayerObjects AreaCounter::GetAllGameObjectsInArea() const {
    LayerObjects out;
    for (const auto& entry : _others) AppendExisting(entry.second, out);
    return out;
}

bool AreaCounter::ContainsGameObject(engine::Ref<engine::SceneObject> go) const {
    const engine::SceneObject* object = go.Get();
    if (object == nullptr) return false;
    const LayerObjects* list = Find(object->layer());
    return list != nullptr && Holds(*list, go);
}
