/*
 * Starts one run of the alpha loop towards endValue.
 */
#include "framework/tween/do_fade_tween.h"

#include "framework/tween/tween_extensions.h"

namespace Lum {

void DoFadeTween::StartLoop(float runDelay) {
    SetTargetValue(startValue);
    tweenCase =
        TweenExtensions::DOCustomFade(*TargetComponent(), endValue, duration, 0.0f, false, TweenType::Update);
    // Needs the new tweenCase, so it follows the assignment.
    LoopTween::StartLoop(runDelay);
}

}  // namespace Lum
