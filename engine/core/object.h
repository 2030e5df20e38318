#pragma once
// engine::Object: the base of everything a Ref can point at (scene objects, transforms, components;
// assets later). Instance ids count from 1 and are never reused in a process.
//
//   int id = component.instanceId();
//   if (singleton.IsPendingDestroy()) { ... }   // destroyed this frame, swept at its end
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class World;
template <typename T>
class Ref;

namespace detail {
// What the World needs to tell apart on hot paths without a dynamic_cast. (Outside the class, so that the
// names never hide a derived class template's own parameters.)
enum class ObjectKind : std::uint8_t { Other, SceneObject, Transform, Component };
// Alive -> Pending (Destroy called) -> Destroying (its callbacks run) -> Dead (Refs read null).
enum class ObjectLife : std::uint8_t { Alive, Pending, Destroying, Dead };
}  // namespace detail

class Object {
  public:
    Object();
    // A named object of its own (assets); scene objects keep their names themselves.
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return instanceId_; }
    // Scene objects override these; components and transforms read and rename their object.
    virtual const std::string& name() const;
    virtual void SetName(std::string name);
    // The registered full name ("Ns.Class"); for an unregistered type its C++ name with "::" as ".".
    std::string fullTypeName() const;
    // True from Destroy until memory is freed (and inside its own OnDisable/OnDestroy); a scene object
    // also when an ancestor is, a component also when its object is.
    virtual bool IsPendingDestroy() const { return life_ != detail::ObjectLife::Alive; }
    // True once destruction completed (Refs read null); only meaningful while the memory is still held,
    // i.e. inside the call or frame that destroyed it.
    bool IsDestroyed() const { return life_ == detail::ObjectLife::Dead; }

    // Where a Ref finds this object: the World's serial, its slot and the slot's generation.
    struct Handle {
        std::uint32_t serial = 0;
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool operator==(const Handle&) const = default;
    };
    // A scene object, transform or component takes its slot only when a Ref to it is first made: most
    // never get one, and then cost nothing to create and destroy.
    const Handle& handle() const {
        if (handle_.serial == 0 && ownerSerial_ != 0) RegisterLazily();
        return handle_;
    }

  protected:
    explicit Object(detail::ObjectKind kind);
    detail::ObjectLife life() const { return life_; }

  private:
    void RegisterLazily() const;

    friend class World;
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    int instanceId_;
    detail::ObjectKind kind_ = detail::ObjectKind::Other;
    detail::ObjectLife life_ = detail::ObjectLife::Alive;
    mutable Handle handle_;
    std::uint32_t ownerSerial_ = 0;         // the World it lives in, for a slot taken on the first Ref
    std::unique_ptr<std::string> ownName_;  // only objects named through the base: assets are few
};

}  // namespace engine
