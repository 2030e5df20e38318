#pragma once
// PointerRelay: the shared body of the pointer relays (DynamicEventHelper, EventListener). Each pointer
// event of its object calls its field with (the relay's object, the event data); a field without
// callbacks ignores its event.
#include "engine/core/scene_object.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_events.h"
#include "framework/core/relay_delegate.h"

class PointerRelay : public engine::EventTrigger {
  public:
    using VoidDelegate = Lum::RelayDelegate<engine::SceneObject&, engine::PointerEventData&>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onDragBegin;
    VoidDelegate onDrag;
    VoidDelegate onDragEnd;

    void OnPointerClick(engine::PointerEventData& data) override { onClick.Invoke(object(), data); }
    void OnPointerDown(engine::PointerEventData& data) override { onDown.Invoke(object(), data); }
    void OnPointerEnter(engine::PointerEventData& data) override { onEnter.Invoke(object(), data); }
    void OnPointerExit(engine::PointerEventData& data) override { onExit.Invoke(object(), data); }
    void OnPointerUp(engine::PointerEventData& data) override { onUp.Invoke(object(), data); }
    void OnBeginDrag(engine::PointerEventData& data) override { onDragBegin.Invoke(object(), data); }
    void OnDrag(engine::PointerEventData& data) override { onDrag.Invoke(object(), data); }
    void OnEndDrag(engine::PointerEventData& data) override { onDragEnd.Invoke(object(), data); }
};
