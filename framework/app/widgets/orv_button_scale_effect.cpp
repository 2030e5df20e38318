/*
 * Two tweens start each other on completion, which makes the loop endless.
 */
#include "framework/app/widgets/orv_button_scale_effect.h"

#include "engine/core/scene_object.h"

void OrvButtonScaleEffect::ToBig() {
    tweenBig = engine::tween::Scale(transform(), toScale, time).OnComplete([this] { ToCommon(); });
}

void OrvButtonScaleEffect::ToCommon() {
    tweenCommon = engine::tween::Scale(transform(), commonScale, time).OnComplete([this] { ToBig(); });
}

void OrvButtonScaleEffect::OnDestroy() {
    // Completing instead would run the callback and start the opposite tween during destruction.
    tweenBig.Kill(false);
    tweenCommon.Kill(false);
}
