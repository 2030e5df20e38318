#pragma once
// Lum::Runloop: the one main-thread queue for work finished on other threads. Any thread posts an observer;
// the loop runs each observer's Operate on the main thread, in posting order, at its next frame step, and
// drains until the queue is empty (observers posted meanwhile run in the same step).
//
//   Lum::Runloop::Instance();                                  // start-up, on the main thread
//   Lum::Runloop::Add(std::make_shared<CopyFinished>(job));   // any thread
//
// The lock, the queue and the recycle store are class-wide and outlive the component, and the destroyed flag
// is atomic, so a worker's late post at quit touches no freed object; once the loop is destroyed, posts are
// dropped. A throwing observer is logged to the console, popped and not kept, and the step goes on.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/core/runloop_observer.h"

namespace Lum {

struct CoreTesting;

class Runloop : public engine::Component {
  public:
    // Most operated observers kept for reuse per observer class.
    static constexpr int MaxRecycle = 64;

    // Any thread. On the main thread with no loop yet the loop is made first; a worker only enqueues, and its
    // post runs once a loop exists.
    static void Add(std::shared_ptr<RunloopObserver> observer);
    // The loop, made on a persistent object "Runloop" when missing. Main thread only.
    static Runloop* Instance();

    static void AddObserver(std::shared_ptr<RunloopObserver> observer);
    static std::shared_ptr<RunloopObserver> Front();
    static std::shared_ptr<RunloopObserver> Pop();
    static void RecycleObserver(std::shared_ptr<RunloopObserver> observer);
    // The oldest kept observer of exactly that class, already reset; null when there is none.
    static std::shared_ptr<RunloopObserver> CreateObserverFromRecycle(std::type_index type);
    template <class T>
    static std::shared_ptr<T> CreateObserverFromRecycle() {
        return std::static_pointer_cast<T>(CreateObserverFromRecycle(std::type_index(typeid(T))));
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    friend struct CoreTesting;

    struct Storage {
        std::mutex m_lock;
        std::deque<std::shared_ptr<RunloopObserver>> m_queue;
        std::unordered_map<std::type_index, std::deque<std::shared_ptr<RunloopObserver>>> m_recycleDict;
    };
    // Made on first use and never destroyed: workers may post while the process exits.
    static Storage& Store();

    static void RunStep();

    static inline engine::Ref<Runloop> s_instance;
    static inline std::atomic<bool> s_isDestroy{false};
};

}  // namespace Lum
