/*
 * Starts one run of the local scale loop.
 */
#include "framework/tween/do_scale_tween.h"

#include "framework/tween/tween_extensions.h"

namespace Lum {

void DoScaleTween::StartLoop(float runDelay) {
    SetTargetValue(startValue);
    tweenCase =
        TweenExtensions::DOCustomScale(transform(), endValue, duration, 0.0f, false, TweenType::Update);
    // Counts the run and hooks up its successor on the new tweenCase.
    LoopTween::StartLoop(runDelay);
}

}  // namespace Lum
