#pragma once
// Storage for an object that must outlive every thread that may touch it, static destruction included.
//
//   engine::SyncQueue<Item>& Posts() {
//       static engine::Immortal<engine::SyncQueue<Item>> queue;   // made on first use, thread-safe
//       return *queue;
//   }
//
// The object is constructed in place and never destroyed: a worker that posts during exit finds it alive
// (closed, if the owner closed it) instead of freed memory. Use it for process-wide objects only; what
// the object holds at exit stays allocated, reachable from static storage.
#include <new>
#include <utility>

namespace engine {

template <class T>
class Immortal {
  public:
    template <class... Args>
    explicit Immortal(Args&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    // Deliberately trivial: the object is never destroyed.
    ~Immortal() = default;
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }
    const T& get() const { return *std::launder(reinterpret_cast<const T*>(storage_)); }
    T& operator*() { return get(); }
    const T& operator*() const { return get(); }
    T* operator->() { return &get(); }
    const T* operator->() const { return &get(); }

  private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace engine
