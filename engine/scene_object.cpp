/*
 * Forwards activation and component attachment to the current World, while the object itself frees
 * its components, checks its layer and answers whether it is being destroyed.
 */
#include "engine/scene_object.h"

#include <fmt/format.h>

#include "engine/world.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : Object(std::move(name)), transform_(*this), scene_(&scene) {}

SceneObject::~SceneObject() {
    for (Component* c : components_) delete c;
}

void SceneObject::SetActive(bool active) {
    World::Current().SetActive(*this, active);
}

void SceneObject::SetLayer(int layer) {
    // An out-of-range value such as 32 is logged and the previous layer stays.
    if (layer < 0 || layer > 31) {
        Console().Error(fmt::format("SetLayer({}) on \"{}\": a layer is 0-31", layer, name()));
        return;
    }
    layer_ = layer;
}

bool SceneObject::IsPendingDestroy() const {
    // The climb starts at the object itself, so a child reads as pending once an ancestor is no
    // longer Alive, even if its own life still is.
    for (const Transform* t = &transform_; t != nullptr; t = t->parent())
        if (t->object().life() != Life::Alive) return true;
    return false;
}

Component& SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (component == nullptr) throw std::invalid_argument("AddComponentInstance: no component");
    // Read the type before the move below, which empties the pointer.
    const detail::ComponentTraits traits = detail::FindComponentTraits(std::type_index(typeid(*component)));
    return Attach(std::move(component), traits);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, const detail::ComponentTraits& traits) {
    return World::Current().Attach(*this, std::move(component), traits);
}

}  // namespace engine
