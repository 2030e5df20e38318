#pragma once
// OrvButtonMoveEffect: `delay` seconds after waking, one move of its local position to (x, y, z) over
// `time` seconds with the default ease. Destroyed before the delay, it moves nothing.
#include "engine/core/component.h"
#include "framework/core/orv_timer.h"

class OrvButtonMoveEffect : public engine::Component {
  public:
    float x = 0, y = 0, z = 0;
    float time = 2;
    float delay = 1;

    void Awake() override;
    void OnDestroy() override { handle_.Cancel(); }

  private:
    Lum::OrvTimer::Handle handle_;
};
