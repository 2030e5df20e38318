#pragma once
// engine::Instantiate: copies a template root or a live object with its whole subtree.
//
//   engine::Ref<engine::SceneObject> coin = engine::Instantiate(coinTemplate, pile.transform());
//   engine::Ref<Seat> seat = engine::Instantiate(seatTemplateComponent);      // the copy's Seat
//   engine::Instantiate(tree, {0, 1, 0}, engine::Quaternion::Identity());
//
// Contracts:
// - Forms: (src) a root of the active scene at the source's world pose; (src, parent) under parent at the
//   source's local pose; (src, parent, true) under parent keeping the source's world pose; (src, pos, rot)
//   and (src, pos, rot, parent) at that world pose; (component) copies the component's object as (src)
//   and gives the copy's matching component.
// - The source may be a template prototype or a live object, inactive parts included; it is unchanged. A
//   null or destroyed source gives null and a console error.
// - The copy keeps names (no suffix), layers, tags, active flags, enabled flags and local poses below the
//   root. Every authored field of every component is copied through the type registry, inside records and
//   lists too; fields that are not registered are left as constructed. Object, transform and component
//   references into the source subtree point to the copies; references outside it, and asset references,
//   stay. A component whose type is not registered is left out, with a console error.
// - Everything is made inside one BuildScope: Awake then OnEnable run for each component active in the
//   hierarchy inside the call, after every field and reference of the whole copy is set, by execution
//   order, then pre-order, then component order. Inactive parts wait for their first activation; Start
//   comes at the next Update phase.
#include "engine/math/quaternion.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, Transform& parent,
                             bool worldPositionStays = false);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Vector3& position,
                             const Quaternion& rotation);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Vector3& position,
                             const Quaternion& rotation, Transform& parent);
Ref<Component> InstantiateComponent(const Ref<Component>& source);

template <typename T>
requires(std::is_base_of_v<Component, T>) Ref<T> Instantiate(const Ref<T>& source) {
    return RefCast<T>(InstantiateComponent(Ref<Component>(source)));
}

}  // namespace engine
