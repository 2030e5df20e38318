#pragma once
// Lum::DoFadeTween: loops the alpha of the UI group on its own object.
#include "engine/ui/ui.h"
#include "framework/tween/loop_tween.h"

namespace Lum {

class DoFadeTween : public LoopTween<engine::CanvasGroup, float> {
  public:
    float GetTargetValue() override { return TargetComponent()->alpha; }
    void SetTargetValue(const float& value) override { TargetComponent()->alpha = value; }
    void StartLoop(float runDelay) override;
};

}  // namespace Lum
