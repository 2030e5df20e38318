#pragma once
// EventListener::PassEvent<H>: hands a UI event on to the nearest ancestor (above `current`) that handles
// kind H, for example a widget that consumes a drag passing it on to the scroll list around it. Nothing
// happens when `current` has no parent or no ancestor handles H.
//
//   void OnDrag(engine::PointerEventData& d) override {
//       EventListener::PassEvent<engine::DragHandler>(d, &engine::DragHandler::OnDrag, object());
//   }
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_events.h"

class EventListener {
  public:
    // `function` names the handler operation of H that the engine's event system calls for this kind; it
    // is kept for the callers' spelling.
    template <class H>
    static void PassEvent(engine::PointerEventData& data, void (H::*function)(engine::PointerEventData&),
                          engine::SceneObject& current) {
        (void)function;
        engine::Transform* parent = current.transform().parent();
        if (parent == nullptr) return;
        engine::SceneObject* handler = engine::UiEvents::FindHandler<H>(&parent->object());
        if (handler != nullptr) engine::UiEvents::Execute<H>(*handler, data);
    }
};
