#pragma once
// engine::ComponentList<T>: the components of one kind in the current World, in creation order, for the
// engine modules that walk them every frame (cameras, colliders, agents) without searching the scenes.
//
//   static ComponentList<Camera> cameras;
//   if (cameras.Add(*this)) world.AddSystem(...);   // true once per World: install the module's systems
//   for (Camera* c : cameras.Live()) ...             // destroyed ones dropped, creation order
//
// - Add ignores a component already listed. Entries are weak: a destroyed component leaves at the next
//   Live(). A new World (another object table) empties the list at the next Add or Live.
// - Creation order is the instance id order, so a component awoken late still takes its place.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <typename T>
class ComponentList {
  public:
    // Lists c; true when this is the first Add in the current World.
    bool Add(T& c) {
        Adopt();
        Ref<T> ref(c);
        const int id = c.instanceId();
        auto at = std::lower_bound(items_.begin(), items_.end(), id,
                                   [](const Entry& e, int value) { return e.id < value; });
        if (at == items_.end() || at->id != id) items_.insert(at, Entry{id, ref});
        if (installed_) return false;
        installed_ = true;
        return true;
    }

    // The live components, in creation order.
    std::vector<T*> Live() {
        Adopt();
        std::vector<T*> out;
        out.reserve(items_.size());
        std::erase_if(items_, [&](const Entry& e) {
            T* c = e.ref.Get();
            if (c == nullptr) return true;
            out.push_back(c);
            return false;
        });
        return out;
    }

  private:
    struct Entry {
        int id;
        Ref<T> ref;
    };

    bool Adopt() {
        const std::uint32_t serial = detail::currentObjects ? detail::currentObjects->serial : 0;
        if (serial == serial_) return false;
        serial_ = serial;
        items_.clear();
        installed_ = false;
        return true;
    }

    std::uint32_t serial_ = 0;
    bool installed_ = false;
    std::vector<Entry> items_;
};

}  // namespace engine
