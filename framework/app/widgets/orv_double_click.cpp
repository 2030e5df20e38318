/*
 * Counts clicks during a wait started by the first one.
 */
#include "framework/app/widgets/orv_double_click.h"

#include "engine/core/scene_object.h"

#include "engine/core/routine.h"

void OrvDoubleClick::OnPointerClick(engine::PointerEventData&) {
    if (++tap > 1) return;
    // The pointer is a parameter, not a capture: the coroutine outlives this temporary lambda, and
    // its captures with it.
    StartRoutine([](OrvDoubleClick* self) -> engine::Routine {
        co_await engine::WaitSeconds{self->interval};
        if (self->tap > 1) {
            self->onDoubleClick.Invoke();
        } else {
            self->onClick.Invoke();
        }
        self->tap = 0;
    }(this));
}
