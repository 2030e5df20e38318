/*
 * Measures the pointer's travel from where it was at Start and ends the object on the first frame
 * that decides the gesture.
 */
#include "framework/app/drag_relayer.h"

#include <cmath>

#include "engine/ui/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

void DragRelayer::Start() {
    begin = engine::Input::mousePosition();
}

void DragRelayer::Update() {
    ended = engine::Input::mousePosition();
    offset = ended - begin;
    // Sideways wins: at the default 20, a move of (25, 30) cancels, while exactly 20 still waits.
    if (std::fabs(offset.x) > Interval) {
        engine::Destroy(object());
    } else if (offset.y > Interval) {
        // Removed first, so a callback that throws is still called only once.
        const std::function<void()> callback = UseItemEvent;
        engine::Destroy(object());
        if (callback) callback();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        engine::Destroy(object());
    }
}
