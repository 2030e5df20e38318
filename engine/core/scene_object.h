#pragma once
// engine::SceneObject: a named node of a scene with a Transform and components in add order.
// Created by World::CreateObject (active, layer 0); the reference it returns is valid in the current call
// only: store a Ref<SceneObject>.
//
// - SetActive walks the newly active objects in pre-order and their components in add order (Awake if not
//   yet run, then OnEnable if enabled); deactivation walks the same way with OnDisable and ends the
//   objects' routines inside the call. Each call re-checks the state, so a callback that deactivates or
//   destroys what comes next cuts the walk short.
// - layer is 0-31 (another value: console error, unchanged); tag is text (default empty); hidden is only
//   stored.
// - GetComponent<T>: the first T in add order, derived types and disabled components included.
//   GetComponentInParent (self, then ancestors), GetComponentInChildren/GetComponentsInChildren (self first,
//   depth-first pre-order) skip objects inactive in the hierarchy unless includeInactive.
//
//   engine::SceneObject& door = world.CreateObject("Door");
//   auto& lock = door.AddComponent<Lock>();     // Awake and OnEnable ran
//   door.SetActive(false);                      // OnDisable ran, door's routines ended
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
  public:
    ~SceneObject() override;
    const std::string& name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    // Scene objects come and go by the thousand: their memory is recycled through a free list.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const;
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return this->tag() == tag; }
    bool hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool IsPendingDestroy() const override;

    // Components in add order (destroyed ones leave the list when their destruction completes).
    const std::vector<Component*>& components() const { return components_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        constexpr detail::ComponentTraits traits = detail::TraitsOf<T>();
        detail::NoteComponentTraits(std::type_index(typeid(T)), traits);
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), traits));
    }
    // The same lifecycle as AddComponent<T>, for a component made elsewhere (the registry's factories).
    Component& AddComponentInstance(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (Component* c : components_)
            if (T* t = detail::CastComponent<T>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (T* t = detail::CastComponent<T>(c)) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            const SceneObject& o = t->object();
            if (!includeInactive && !o.activeInHierarchy_) continue;
            if (T* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            for (Component* c : o.components_)
                if (T* t = detail::CastComponent<T>(c)) out.push_back(t);
            return true;
        });
        return out;
    }

    // Calls visit(obj) over this object and its descendants in pre-order while it returns true; skips
    // subtrees inactive in the hierarchy unless includeInactive.
    template <typename Visit>
    bool VisitPreOrder(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_.children_.Live())
            if (!child->object().VisitPreOrder(includeInactive, visit)) return false;
        return true;
    }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    SceneObject(std::string name, Scene& scene);
    Component& Attach(std::unique_ptr<Component> component, const detail::ComponentTraits& traits);

    // What the frame and the sweep read first, together at the front.
    std::vector<Component*> components_;  // owned; freed with the object or by the sweep
    Scene* scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool hidden_ = false;
    bool hostedRoutines_ = false;  // a component ever started a routine or delayed call here
    int layer_ = 0;
    const std::string* tag_ = nullptr;  // interned; none is the empty tag
    std::string name_;
    Transform transform_;
};

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
