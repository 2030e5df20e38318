#pragma once
// Lum::MarbleOtter::DoColorTween: loops the colour of the UI graphic on its own object.
#include "engine/math/color.h"
#include "engine/ui/ui.h"
#include "framework/tween/loop_tween.h"

namespace Lum::MarbleOtter {

class DoColorTween : public Lum::LoopTween<engine::Graphic, engine::Color> {
  public:
    engine::Color GetTargetValue() override { return TargetComponent()->color(); }
    void SetTargetValue(const engine::Color& value) override { TargetComponent()->SetColor(value); }
    void StartLoop(float runDelay) override;
};

}  // namespace Lum::MarbleOtter
