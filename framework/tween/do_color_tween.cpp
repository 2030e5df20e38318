/*
 * Starts one run of the colour loop on the update list.
 */
#include "framework/tween/do_color_tween.h"

#include "framework/tween/tween_extensions.h"

namespace Lum::MarbleOtter {

void DoColorTween::StartLoop(float runDelay) {
    SetTargetValue(startValue);
    // Created with delay 0; the base call below applies runDelay.
    tweenCase = TweenExtensions::DOCustomColor(*TargetComponent(), endValue, duration, 0.0f, false,
                                               TweenType::Update);
    LoopTween::StartLoop(runDelay);
}

}  // namespace Lum::MarbleOtter
