#pragma once
// OrvButtonScaleEffect: breathes for ever, scaling to toScale over `time`, back to commonScale, and so on.
// Destroyed, it kills both tweens without completing them.
#include "engine/animation/tween.h"
#include "engine/core/component.h"

class OrvButtonScaleEffect : public engine::Component {
  public:
    float commonScale = 1;
    float toScale = 1.1f;
    float time = 0.8f;
    engine::tween::Tween tweenBig;
    engine::tween::Tween tweenCommon;

    void Awake() override { ToBig(); }
    void OnDestroy() override;

  private:
    void ToBig();
    void ToCommon();
};
