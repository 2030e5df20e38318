/*
 * Moves observers from the posting threads to the main thread through one locked queue, then
 * shelves the ones that succeeded by class for reuse. Queue and shelves share a single lock, taken
 * briefly by each queue method and not held while Operate runs, so an observer may post from
 * inside its own Operate.
 */
#include "framework/core/runloop.h"

#include "engine/core/guard.h"
#include "engine/platform/immortal.h"
#include "engine/platform/main_thread.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Lum {

Runloop::Storage& Runloop::Store() {
    static engine::Immortal<Storage> storage;
    return *storage;
}

void Runloop::Add(std::shared_ptr<RunloopObserver> observer) {
    // A null must stay out of the queue: RunStep reads a null from Front as "empty" and would stop
    // there with observers still waiting behind it.
    if (s_isDestroy.load() || !observer) return;
    if (engine::MainThread::IsCurrent() && !s_instance) Instance();
    AddObserver(std::move(observer));
}

Runloop* Runloop::Instance() {
    if (!s_instance) {
        engine::World& world = engine::World::Current();
        engine::SceneObject& host = world.CreateObject("Runloop");
        world.MarkPersistent(host);
        // AddComponent runs Awake, which fills s_instance before the return below reads it.
        host.AddComponent<Runloop>();
    }
    return s_instance.Get();
}

void Runloop::AddObserver(std::shared_ptr<RunloopObserver> observer) {
    Storage& s = Store();
    std::lock_guard lock(s.m_lock);
    s.m_queue.push_back(std::move(observer));
}

std::shared_ptr<RunloopObserver> Runloop::Front() {
    Storage& s = Store();
    std::lock_guard lock(s.m_lock);
    return s.m_queue.empty() ? nullptr : s.m_queue.front();
}

std::shared_ptr<RunloopObserver> Runloop::Pop() {
    Storage& s = Store();
    std::lock_guard lock(s.m_lock);
    if (s.m_queue.empty()) return nullptr;
    auto head = std::move(s.m_queue.front());
    s.m_queue.pop_front();
    return head;
}

void Runloop::RecycleObserver(std::shared_ptr<RunloopObserver> observer) {
    if (!observer) return;
    Storage& s = Store();
    std::lock_guard lock(s.m_lock);
    const RunloopObserver& object = *observer;  // typeid of a plain reference: no side effect to evaluate
    auto& kept = s.m_recycleDict[std::type_index(typeid(object))];
    if (static_cast<int>(kept.size()) >= MaxRecycle) return;
    // Reset runs with the lock held, and std::mutex is not recursive, so a Reset must not post or
    // recycle.
    observer->Reset();
    kept.push_back(std::move(observer));
}

std::shared_ptr<RunloopObserver> Runloop::CreateObserverFromRecycle(std::type_index type) {
    Storage& s = Store();
    std::lock_guard lock(s.m_lock);
    auto it = s.m_recycleDict.find(type);
    if (it == s.m_recycleDict.end() || it->second.empty()) return nullptr;
    auto oldest = std::move(it->second.front());
    it->second.pop_front();
    return oldest;
}

void Runloop::Awake() {
    // The latest loop to wake takes over; Update in an earlier one then does nothing.
    s_instance = engine::Ref<Runloop>(this);
}

void Runloop::Update() {
    if (s_instance.Get() == this) RunStep();
}

void Runloop::OnDestroy() {
    if (s_instance.Get() == this) s_isDestroy.store(true);
}

void Runloop::RunStep() {
    while (std::shared_ptr<RunloopObserver> observer = Front()) {
        // Operate runs outside the lock. A throwing observer is popped and not kept, so it cannot hold back
        // the queue behind it.
        const bool ok = engine::Guard([&] { observer->Operate(); }, "Runloop observer Operate");
        // The observer stays at the head while it runs. If A posts C while B waits, the order is
        // A, B, C.
        std::shared_ptr<RunloopObserver> popped = Pop();
        if (popped && ok) RecycleObserver(std::move(popped));
    }
}

}  // namespace Lum
