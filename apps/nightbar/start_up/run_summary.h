#pragma once
// Nightbar::RunSummary: one key=value line a second of what a headless run shows, for a person watching
// it or for comparing two runs (the numbers are invariant text: integers, and two decimals for a
// fraction).
//
//   t=42 scene=bar_01 balance=1230 level=2/5 exp=140/300 customers=4 served=9 heaps=85 mode=Idle windows=idleView
//
// Before the bar has begun the line holds what exists: the scene, the loading view's fill and the
// analytics channels' ready count ("t=2 scene=start loading=0.63 analytics=1/2"). `served` counts drinks
// paid since the run began (a customer going from Drinking to Leave), which Observe watches every frame;
// `heaps` is the money lying in the heaps; `windows` the template names of the open, active windows.
//
//   Nightbar::RunSummary summary;
//   world.Step(dt);
//   summary.Observe(world);
//   if (summary.SecondBegan(world)) fmt::print("nightbar: {}\n", summary.Line(world));
#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/floor/floor_enums.h"

class Customer;

namespace engine {
class World;
}

namespace Nightbar {

class RunSummary {
  public:
    // Watches the customers' states; call after every frame.
    void Observe(engine::World& world);
    // True once per whole second of unscaled game time, on the first frame that reaches it.
    bool SecondBegan(engine::World& world);
    std::string Line(engine::World& world) const;

    std::int64_t served() const { return m_served; }

  private:
    std::unordered_map<const Customer*, ECustomerState> m_states;
    std::int64_t m_served = 0;
    std::int64_t m_second = 0;
};

}  // namespace Nightbar
