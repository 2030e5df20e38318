#pragma once
// OrvButtonRotateEffect: a wiggle in bursts. A burst is five swings (+, 0, -, 0) of `time` seconds a leg;
// the next burst starts `delay` seconds after the burst's last return to zero began. Finished tweens are
// dropped from m_tweenList as new ones are appended, so the list stays bounded however long it runs.
// Destroyed, it completes every listed tween, walking the list while it grows (each completed leg starts
// the next, so the burst ends at rest), then cancels the pause.
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "framework/core/orv_timer.h"

class OrvButtonRotateEffect : public engine::Component {
  public:
    float x = 0, y = 0, z = 2;
    float time = 0.13f;
    float delay = 3;
    bool bl = true;
    int nums = 0;
    std::vector<engine::tween::Tween> m_tweenList;
    Lum::OrvTimer::Handle m_handler;

    void Awake() override { ToJust(); }
    void OnDestroy() override;

  private:
    void ToJust();
    void ToCommon();
    void ToMinus();
    void Append(engine::tween::Tween tween);
    bool destroying_ = false;  // the destroy walk reads the list by index: nothing is dropped meanwhile
};
