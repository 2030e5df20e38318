/*
 * Turns pointer state into begin, update and end calls on a dragger, raising the matching event
 * after each. A drag started by CodeBegin, which skips the touch limit and the UI mask, is carried
 * on and ended by Update like any other.
 */
#include "framework/mechanics/input/drag_target.h"

#include "engine/ui/input.h"
#include "framework/core/game_input_manager.h"

namespace Lum {

void DragTarget::Update() {
    if (engine::Input::touchCount() > limitTouchCnt) return;
    PanelDragger* area = dragger.Get();
    if (area == nullptr) return;
    if (engine::Input::GetMouseButtonDown(0) && !(isMaskUI && GameInputManager::IsTouchedUI())) {
        area->DragBegin(&transform(), engine::Input::mousePosition());
        OnDragBegin.Invoke();
    } else if (engine::Input::GetMouseButton(0) && area->IsDragging() && GameInputManager::IsTouchMoved()) {
        area->DragUpdate(engine::Input::mousePosition());
        OnDragUpdate.Invoke();
    }
    // A listener may have destroyed the dragger.
    area = dragger.Get();
    // Not part of the chain above, so a press and release within one frame still ends the drag.
    if (area != nullptr && engine::Input::GetMouseButtonUp(0) && area->IsDragging()) {
        area->DragEnd();
        OnDragEnd.Invoke();
    }
}

void DragTarget::OnDisable() {
    PanelDragger* area = dragger.Get();
    // Another object may be dragging on the same dragger; its drag must not be ended from here.
    if (area == nullptr || area->Target() != &transform()) return;
    area->DragEnd();
    OnDragEnd.Invoke();
}

void DragTarget::CodeBegin() {
    PanelDragger* area = dragger.Get();
    if (area == nullptr) return;
    area->DragBegin(&transform(), engine::Input::mousePosition());
    OnDragBegin.Invoke();
}

}  // namespace Lum
