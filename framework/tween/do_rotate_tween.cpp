/*
 * Starts one run of the rotation loop on its own transform.
 */
#include "framework/tween/do_rotate_tween.h"

#include "framework/tween/tween_extensions.h"

namespace Lum {

void DoRotateTween::StartLoop(float runDelay) {
    // Each repeat begins from startValue again, wherever the last ended.
    SetTargetValue(startValue);
    tweenCase =
        TweenExtensions::DOCustomRotate(transform(), endValue, duration, 0.0f, false, TweenType::Update);
    LoopTween::StartLoop(runDelay);
}

}  // namespace Lum
