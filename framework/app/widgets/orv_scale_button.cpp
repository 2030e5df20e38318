/*
 * Scales relative to the size captured in Start; both legs of a release share one tween handle, so
 * a single Kill stops whichever is running.
 */
#include "framework/app/widgets/orv_scale_button.h"

#include "engine/core/scene_object.h"

#include "engine/core/transform.h"

void OrvScaleButton::OnPointerDown(engine::PointerEventData&) {
    tween.Kill(false);
    transform().SetLocalScale(m_selfScale * pressScale);
}

void OrvScaleButton::OnPointerUp(engine::PointerEventData&) {
    tween.Kill(false);
    tween = engine::tween::Scale(transform(), m_selfScale * upScale, upTime).OnComplete([this] {
        tween = engine::tween::Scale(transform(), m_selfScale, finalTime);
    });
}
