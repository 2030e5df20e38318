#pragma once
// EventListener: a pointer relay. It turns the pointer and drag events of its object into settable
// callbacks taking (the listener's object, the event data); a field without callbacks ignores its event.
// Its static PassEvent<H> hands a UI event on to the nearest ancestor (above `current`) that handles kind
// H, for example a widget that consumes a drag passing it on to the scroll list around it; nothing happens
// when `current` has no parent or no ancestor handles H.
//
//   auto token = EventListener::Get(preview).onDrag.Add([](engine::SceneObject& go, engine::PointerEventData& d) { ... });
//   void OnDrag(engine::PointerEventData& d) override {
//       EventListener::PassEvent<engine::DragHandler>(d, &engine::DragHandler::OnDrag, object());
//   }
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_events.h"
#include "framework/core/pointer_relay.h"

class EventListener : public PointerRelay {
  public:
    // The listener on obj, added when missing.
    static EventListener& Get(engine::SceneObject& obj);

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
