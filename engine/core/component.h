#pragma once
// engine::Component: behaviour attached to a SceneObject. Every callback is empty by default.
//
// Lifecycle (all on the main thread, each call guarded: an exception is logged and the frame goes on):
// - Awake needs only the object active in the hierarchy; OnEnable needs that and `enabled`. AddComponent on
//   an active object runs Awake, then OnEnable, inside the call; on an inactive object Awake waits for the
//   first activation. An exception from Awake still counts it as run (OnEnable follows, OnDestroy will run).
// - OnEnable and OnDisable alternate, starting with OnEnable. OnDestroy comes once, last, only where Awake
//   ran, after an OnDisable when the component was enabled on an active object.
// - Start runs at the start of the Update phase for components then awake, enabled and on an active object,
//   never inside the creating call: created before frame N's Update phase it starts in frame N, during or
//   after it in N+1. No FixedUpdate, Update or LateUpdate before Start; an exception from Start counts it
//   as done.
// - Phases walk a snapshot taken when they begin: a component disabled, deactivated or destroyed before its
//   turn is skipped; one added or enabled during the phase waits for the next frame.
// - Order: the class's `static constexpr int kExecutionOrder` (0 when absent), then creation order.
// - OnPause/OnFocus/OnQuit go to every enabled, awake component on an active object.
// Only the callbacks a class overrides put it on that phase's list, so an Update-less class costs nothing
// per frame.
//
//   class Spinner : public engine::Component {
//   public:
//       static constexpr int kExecutionOrder = -10;
//       void Update() override { transform().Rotate({0, 90 * engine::Time().deltaTime(), 0}); }
//   };
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnFocus(bool focused) { (void)focused; }
    virtual void OnQuit() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    // A component's name is its object's; renaming it renames the object.
    const std::string& name() const override;
    void SetName(std::string name) override;
    bool IsPendingDestroy() const override;

    // Routines hosted by this component (see routine.h). The first segment runs inside StartRoutine; a
    // host inactive in the hierarchy refuses: console error, the routine destroyed unrun, an empty handle.
    // They end when the object is deactivated or destroyed, not when the component is only disabled.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    // Keyed delayed calls in scaled seconds, due in the routines phase; they die with their host.
    void InvokeLater(std::string key, float seconds, std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  private:
    friend class World;
    friend class SceneObject;

    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    SceneObject* object_ = nullptr;
    std::uint64_t sequence_ = 0;            // creation order, the tie-break of execution order
    std::uint64_t enabledSince_ = kNever;   // phase serial at the last OnEnable
    std::uint64_t runnableSince_ = kNever;  // phase serial since enabled and started
    int executionOrder_ = 0;
    std::uint32_t callbacks_ = 0;  // detail::CallbackBit set of what the class overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroyCalled_ = false;
    bool held_ = false;  // Awake/OnEnable held by an open BuildScope
};

namespace detail {

enum CallbackBit : std::uint32_t {
    kFixedUpdateBit = 1u << 0,
    kUpdateBit = 1u << 1,
    kLateUpdateBit = 1u << 2,
    kPauseBit = 1u << 3,
    kFocusBit = 1u << 4,
    kQuitBit = 1u << 5,
    kStartBit = 1u << 6,
    kAllCallbacks = (1u << 7) - 1,
};

struct ComponentTraits {
    std::uint32_t callbacks = kAllCallbacks;
    int executionOrder = 0;
};

// A class overrides a callback when `&T::Name` is not Component's own member (an inaccessible redeclaration
// counts as an override: only a redeclaration can be inaccessible).
template <typename Signature>
using ComponentMember = Signature Component::*;
#define NIGHTBAR_OVERRIDES(T, Name, Signature)                                      \
    ([] {                                                                           \
        if constexpr (requires { &T::Name; }) {                                     \
            return !std::is_same_v<decltype(&T::Name), ComponentMember<Signature>>; \
        } else {                                                                    \
            return true;                                                            \
        }                                                                           \
    }())

template <typename T>
constexpr ComponentTraits TraitsOf() {
    ComponentTraits traits;
    traits.callbacks = 0;
    if (NIGHTBAR_OVERRIDES(T, FixedUpdate, void())) traits.callbacks |= kFixedUpdateBit;
    if (NIGHTBAR_OVERRIDES(T, Update, void())) traits.callbacks |= kUpdateBit;
    if (NIGHTBAR_OVERRIDES(T, LateUpdate, void())) traits.callbacks |= kLateUpdateBit;
    if (NIGHTBAR_OVERRIDES(T, OnPause, void(bool))) traits.callbacks |= kPauseBit;
    if (NIGHTBAR_OVERRIDES(T, OnFocus, void(bool))) traits.callbacks |= kFocusBit;
    if (NIGHTBAR_OVERRIDES(T, OnQuit, void())) traits.callbacks |= kQuitBit;
    if (NIGHTBAR_OVERRIDES(T, Start, void())) traits.callbacks |= kStartBit;
    if constexpr (requires { T::kExecutionOrder; })
        traits.executionOrder = static_cast<int>(T::kExecutionOrder);
    return traits;
}
#undef NIGHTBAR_OVERRIDES

// What AddComponent<T> learned about T, for components added without their static type (the registry's
// factories): unknown types are treated as overriding everything, which is correct, only slower.
void NoteComponentTraits(std::type_index type, const ComponentTraits& traits);
ComponentTraits FindComponentTraits(std::type_index type);

}  // namespace detail

// Lets a factory that knows T (the type registry) record its traits before adding instances by pointer.
template <typename T>
void RegisterComponentTraits() {
    static_assert(std::is_base_of_v<Component, T>);
    detail::NoteComponentTraits(std::type_index(typeid(T)), detail::TraitsOf<T>());
}

}  // namespace engine
