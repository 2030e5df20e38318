/*
 * Passes a component's requests on to its scene object and to the current World. Name and
 * transform come from the object, enabling goes through the World, and routines and delayed calls
 * are filed under the component's instance id, which the later stop and cancel calls use to find
 * them. A separate process-wide table, guarded by its own mutex, maps C++ types to component
 * traits.
 */
#include "engine/core/component.h"

#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Component::Component() : Object(detail::ObjectKind::Component) {}
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    World::Current().SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    // Only Dead rules a component out here, whereas IsPendingDestroy answers true for any state
    // but Alive.
    return enabled_ && object_ != nullptr && object_->activeInHierarchy() &&
           life() != detail::ObjectLife::Dead;
}

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_ != nullptr ? object_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (object_ != nullptr) {
        object_->SetName(std::move(name));
    } else {
        // The qualified call bypasses virtual dispatch; a plain SetName would re-enter this
        // override without end.
        Object::SetName(std::move(name));
    }
}

bool Component::IsPendingDestroy() const {
    return life() != detail::ObjectLife::Alive || (object_ != nullptr && object_->IsPendingDestroy());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    World& world = World::Current();
    world.CheckMainThread("StartRoutine");
    if (object_ == nullptr || life() == detail::ObjectLife::Dead || !object_->activeInHierarchy()) {
        world.console().Error(
            fmt::format("StartRoutine(\"{}\") refused: \"{}\" is not active in the hierarchy", name,
                        object_ != nullptr ? object_->name() : std::string()));
        return {};  // the routine's frame is destroyed unrun with `routine`
    }
    object_->hostedRoutines_ = true;
    // Start receives both ids, but the stop methods pass only the component's, so they do not
    // reach routines hosted by a sibling component.
    return world.routines().Start(object_->instanceId(), instanceId(), std::move(name), std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Current().CheckMainThread("StopRoutine");
    World::Current().routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    World::Current().CheckMainThread("StopRoutine");
    World::Current().routines().StopNamed(instanceId(), name);
}

void Component::StopAllRoutines() {
    World::Current().CheckMainThread("StopAllRoutines");
    World::Current().routines().StopAll(instanceId());
}

void Component::InvokeLater(std::string key, float seconds, std::function<void()> fn) {
    World& world = World::Current();
    world.CheckMainThread("InvokeLater");
    // Unlike StartRoutine, this accepts an inactive object, and it turns away a detached or dead
    // component without a console message.
    if (object_ == nullptr || life() == detail::ObjectLife::Dead) return;
    object_->hostedRoutines_ = true;
    world.routines().InvokeLater(object_->instanceId(), instanceId(), std::move(key), seconds, std::move(fn));
}

void Component::CancelInvoke(std::string_view key) {
    World::Current().routines().CancelInvoke(instanceId(), key);
}

void Component::CancelInvoke() {
    World::Current().routines().CancelInvoke(instanceId());
}

bool Component::IsInvoking(std::string_view key) const {
    return World::Current().routines().IsInvoking(instanceId(), key);
}

namespace detail {

namespace {
struct TraitsCache {
    std::mutex mutex;
    std::unordered_map<std::type_index, ComponentTraits> byType;
};
TraitsCache& Traits() {
    // Built on the first call, so registrations made during static initialisation find it ready
    // whatever the order of translation units.
    static TraitsCache cache;
    return cache;
}
}  // namespace

void NoteComponentTraits(std::type_index type, const ComponentTraits& traits) {
    auto& cache = Traits();
    std::lock_guard lock(cache.mutex);
    cache.byType.insert_or_assign(type, traits);
}

ComponentTraits FindComponentTraits(std::type_index type) {
    auto& cache = Traits();
    std::lock_guard lock(cache.mutex);
    auto it = cache.byType.find(type);
    // Returned by value, so the caller's copy needs no lock. An unknown type yields the defaults,
    // callback mask (1 << 7) - 1 = 127 and order 0, and adds no entry.
    return it != cache.byType.end() ? it->second : ComponentTraits{};
}

}  // namespace detail
}  // namespace engine
