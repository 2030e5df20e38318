#pragma once
// engine::ComponentSystem<T>: the enabled components of one kind that a frame slot advances (animators,
// audio sources, particle systems). A component joins in OnEnable and leaves in OnDisable, which always runs
// before its memory goes, so the list never holds a dead pointer. The slot's system is added to the current
// World on first use; a new World starts an empty list.
//
//   ComponentSystem<Animator>& Animators() {
//       static ComponentSystem<Animator> list(FrameSlot::PerFrame, -100, "animators",
//                                             [](Animator& a) { a.Advance(Time().deltaTime()); });
//       return list;
//   }
//
// Ticks walk a snapshot: one joining during the pass waits for the next, one leaving is skipped.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

template <typename T>
class ComponentSystem {
  public:
    using Tick = void (*)(T&);
    ComponentSystem(FrameSlot slot, int order, std::string name, Tick tick)
        : slot_(slot), order_(order), name_(std::move(name)), tick_(tick) {}

    void Join(T& component) {
        Attach();
        if (std::find(items_.begin(), items_.end(), &component) == items_.end()) items_.push_back(&component);
    }
    void Leave(T& component) {
        auto it = std::find(items_.begin(), items_.end(), &component);
        if (it == items_.end()) return;
        *it = nullptr;
        holes_ = true;
        if (!running_) Compact();
    }
    std::size_t size() const { return items_.size(); }

  private:
    void Attach() {
        const std::uint32_t current = detail::currentObjects ? detail::currentObjects->serial : 0;
        if (current == serial_) return;
        items_.clear();
        serial_ = current;
        if (World* world = World::CurrentOrNull()) world->AddSystem(slot_, order_, name_, [this] { Run(); });
    }
    void Run() {
        running_ = true;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = items_[i]) tick_(*item);
        running_ = false;
        if (holes_) Compact();
    }
    void Compact() {
        holes_ = false;
        std::erase(items_, nullptr);
    }

    FrameSlot slot_;
    int order_;
    std::string name_;
    Tick tick_;
    std::uint32_t serial_ = 0;
    std::vector<T*> items_;
    bool running_ = false;
    bool holes_ = false;
};

}  // namespace engine
