#pragma once
// Lum::BinderCallback: a callback without arguments that several owners can chain. Assigning replaces the
// whole content (what a window does when it wires its mediator); Add and Remove go by (owner, member)
// identity, so a global manager can chain and unchain its handlers. Invoke walks a snapshot.
//
//   binder.updateCallback = [&] { mediator->Update(); };
//   binder.updateCallback.Add(this, "Tick", [this] { Tick(); });
//   binder.updateCallback.Remove(this, "Tick");
#include <functional>
#include <string_view>

#include "engine/core/multicast.h"

namespace Lum {

class BinderCallback {
  public:
    BinderCallback& operator=(std::function<void()> fn) {
        handlers_.Clear();
        if (fn) handlers_.Add(std::move(fn));
        return *this;
    }
    BinderCallback& operator=(std::nullptr_t) {
        handlers_.Clear();
        return *this;
    }
    void Add(const void* owner, std::string_view member, std::function<void()> fn) {
        handlers_.Add(owner, member, std::move(fn));
    }
    // A pair never added is a no-op.
    void Remove(const void* owner, std::string_view member) { handlers_.Remove(owner, member); }
    bool Contains(const void* owner, std::string_view member) const {
        return handlers_.Contains(owner, member);
    }
    void Invoke() const { handlers_.Invoke(); }
    void operator()() const { handlers_.Invoke(); }
    explicit operator bool() const { return !handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

  private:
    engine::Multicast<> handlers_;
};

}  // namespace Lum
