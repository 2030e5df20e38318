/*
 * Starts one run of the anchored-position loop, from startValue towards endValue.
 */
#include "framework/tween/do_anchored_position_tween.h"

#include "framework/tween/tween_extensions.h"

namespace Lum {

void DoAnchoredPositionTween::StartLoop(float runDelay) {
    SetTargetValue(startValue);
    tweenCase = TweenExtensions::DOCustomAnchoredPosition(*TargetComponent(), endValue, duration, 0.0f, false,
                                                          TweenType::Update);
    // Comes last because it sets delay and easing on the tweenCase stored above.
    LoopTween::StartLoop(runDelay);
}

}  // namespace Lum
