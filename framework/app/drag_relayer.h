#pragma once
// DragRelayer: relays an upward drag of the pointer to a callback, once, then removes its object. A sideways
// drag or a release first cancels it. GameUtil::Relayer makes one on a fresh object.
//
//   GameUtil::Relayer([this] { UseItem(); });   // the player drags the item up to use it
//
// Positions are screen pixels of the mouse (the first touch on mobile kinds). `begin` is taken at Start;
// each Update then compares with it: |offset.x| > Interval cancels, offset.y > Interval calls, a button-0
// release cancels; otherwise it keeps waiting. Main thread.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

class DragRelayer : public engine::Component {
  public:
    float Interval = 20.0f;
    std::function<void()> UseItemEvent;
    engine::Vector3 begin;
    engine::Vector3 ended;
    engine::Vector3 offset;

    void Start() override;
    void Update() override;
};
