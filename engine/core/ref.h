#pragma once
// engine::Ref<T>: the weak handle to a scene object, transform, component (assets later). It holds the
// World's serial, a slot and the slot's generation, so it reads null once its target is destroyed (after
// the sweep for Destroy, on return of DestroyImmediate; still alive inside the target's own
// OnDisable/OnDestroy), in another World, and after its World is gone. A slot takes a new generation
// only when its memory is freed, so a reused slot never revives an old Ref.
//
//   engine::Ref<Player> player = obj.AddComponent<Player>();
//   if (player) player->Jump();          // -> on a null Ref throws MissingObjectError
//   if (player == nullptr) { ... }        // destroyed targets equal nullptr and every null Ref
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The current World's slots; a Ref resolves only against it.
struct ObjectTable {
    std::uint32_t serial = 0;
    std::vector<ObjectSlot> slots;
    std::vector<std::uint32_t> freeSlots;
};

inline ObjectTable* currentObjects = nullptr;

inline Object* Resolve(const Object::Handle& h) {
    const ObjectTable* table = currentObjects;
    if (table == nullptr || h.serial != table->serial || h.slot >= table->slots.size()) return nullptr;
    const ObjectSlot& slot = table->slots[h.slot];
    return slot.generation == h.generation ? slot.object : nullptr;
}

// A C++ type's name with "::" written "." ("Game.Coin"), for messages.
std::string DottedTypeName(const std::type_info& type);
[[noreturn]] void ThrowMissingObject(const std::type_info& type);

}  // namespace detail

template <typename T>
class Ref {
  public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
    Ref(T* target) {
        if (target != nullptr) handle_ = static_cast<const Object*>(target)->handle();
    }
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : handle_(other.handle()) {}

    // The target, or nullptr when it is gone.
    T* Get() const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
            return detail::Resolve(handle_);
        } else {
            return static_cast<T*>(detail::Resolve(handle_));
        }
    }
    explicit operator bool() const { return detail::Resolve(handle_) != nullptr; }
    T* operator->() const {
        T* target = Get();
        if (target == nullptr) detail::ThrowMissingObject(typeid(T));
        return target;
    }
    T& operator*() const { return *operator->(); }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return detail::Resolve(handle_) == detail::Resolve(other.handle());
    }
    bool operator==(std::nullptr_t) const { return detail::Resolve(handle_) == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { handle_ = {}; }
    const Object::Handle& handle() const { return handle_; }

  private:
    Object::Handle handle_;
};

// Checked downcast: the target as a U, or a null Ref when it is gone or not a U.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine

// Hashes the identity (serial, slot, generation), which never changes, so a Ref stays findable as a key.
template <typename T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        const auto& h = ref.handle();
        std::uint64_t v = (std::uint64_t{h.serial} << 48) ^ (std::uint64_t{h.slot} << 20) ^ h.generation;
        return std::hash<std::uint64_t>{}(v);
    }
};
