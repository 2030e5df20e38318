#pragma once
// Lum::RelayDelegate<Args...>: a callback field of the event relays. Assigning replaces its contents (an
// empty function clears it); Add and Remove work by token; Invoke runs over a snapshot and does nothing
// when the field is empty.
//
//   relay.onClick = [](engine::SceneObject& go) { Open(go); };
//   auto token = relay.onClick.Add(Track);
//   relay.onClick.Remove(token);
#include <functional>

#include "engine/core/multicast.h"

namespace Lum {

template <class... Args>
class RelayDelegate : public engine::Multicast<Args...> {
  public:
    using Handler = typename engine::Multicast<Args...>::Handler;

    RelayDelegate& operator=(Handler fn) {
        this->Clear();
        if (fn) this->Add(std::move(fn));
        return *this;
    }
    RelayDelegate& operator=(std::nullptr_t) {
        this->Clear();
        return *this;
    }
};

}  // namespace Lum
