#pragma once
// Lum::DragTarget: reads the primary pointer each frame and drives a dragger with its own transform as the
// target. There is no hit test: a press anywhere (outside the UI, when masked) begins this object's drag.
//
// Contracts:
// - A frame with more touches than limitTouchCnt, or without a dragger, is ignored whole (begin, update
//   and end alike).
// - Down begins; else held + dragging + moved updates; then, independently, up + dragging ends. "Dragging"
//   is dragger->IsDragging(), whatever it drags.
// - Disabling ends the drag (raising OnDragEnd) only when the dragger's target is this object.
#include "engine/core/authored_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/mechanics/input/panel_dragger.h"

namespace Lum {

class DragTarget : public engine::Component {
  public:
    engine::Ref<PanelDragger> dragger;
    bool isMaskUI = true;
    int limitTouchCnt = 1;
    engine::VoidEvent OnDragBegin;
    engine::VoidEvent OnDragUpdate;
    engine::VoidEvent OnDragEnd;

    void Update() override;
    void OnDisable() override;

    // Begins a drag from code at the current pointer position.
    void CodeBegin();
};

}  // namespace Lum
