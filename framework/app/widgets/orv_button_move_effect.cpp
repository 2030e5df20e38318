/*
 * Arms a one-shot timer whose handle lets destruction cancel the pending move.
 */
#include "framework/app/widgets/orv_button_move_effect.h"

#include "engine/core/scene_object.h"

#include "engine/animation/tween.h"

void OrvButtonMoveEffect::Awake() {
    Lum::OrvTimer::In(
        delay, [this] { engine::tween::LocalMove(transform(), {x, y, z}, time); }, &handle_);
}
