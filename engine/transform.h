#pragma once
// engine::Transform: the pose and place in the hierarchy of its SceneObject. Part of its object: not a
// component, not destroyable alone; a Ref<Transform> reads null with its object.
//
// - Children are ordered. GetChild out of range throws std::out_of_range; SetSiblingIndex clamps.
// - Find("a/b"): each segment a direct child, the first match in order, inactive ones included; an empty
//   segment finds nothing.
// - SetParent(p, worldPositionStays = true) keeps the world pose when asked, takes the object into p's
//   scene (no parent: a root of its own scene), recomputes activeInHierarchy and runs OnEnable/OnDisable as
//   activation does. Itself or a descendant as parent: console error, no change.
//
//   engine::Transform& hand = body.transform().Find("Arm/Hand")->...;
//   child.transform().SetParent(&table.transform(), false);
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class SceneObject;
class Scene;
class World;

namespace detail {

// Children of a transform or roots of a scene. Destroyed entries are dropped lazily, in one pass, at the
// next read or at the end of the sweep, so destroying 10,000 siblings costs one pass, not 10,000 erases.
class TransformList {
public:
    explicit TransformList(const Object* owner) : owner_(owner) {}
    std::vector<Transform*>& Live() const;
    void MarkDead();
    const Object* owner() const { return owner_; }
    bool HasDead() const { return dead_ != 0; }

private:
    const Object* owner_;
    mutable std::vector<Transform*> items_;
    mutable std::uint32_t dead_ = 0;
};

}  // namespace detail

class Transform final : public Object {
public:
    SceneObject& object() const { return *object_; }
    const std::string& name() const override;
    void SetName(std::string name) override;
    bool IsPendingDestroy() const override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Transform& parent, bool worldPositionStays = true) { SetParent(&parent, worldPositionStays); }
    int childCount() const { return static_cast<int>(children_.Live().size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

private:
    friend class SceneObject;
    friend class World;
    friend class Scene;
    explicit Transform(SceneObject& object);

    detail::TransformList& Siblings() const;

    SceneObject* object_;
    Transform* parent_ = nullptr;
    detail::TransformList children_;
};

}  // namespace engine
