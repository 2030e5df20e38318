#pragma once
// EventTriggerListener: a relay that turns the pointer and selection events on its object into settable
// callbacks taking the relay's object. A field without callbacks ignores its event.
//
//   EventTriggerListener::Get(button).onClick = [](engine::SceneObject& go) { Buy(); };
#include "engine/ui/event_trigger.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_events.h"
#include "framework/core/relay_delegate.h"

class EventTriggerListener : public engine::EventTrigger {
  public:
    using VoidDelegate = Lum::RelayDelegate<engine::SceneObject&>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    // The relay on go, added when missing.
    static EventTriggerListener& Get(engine::SceneObject& go);

    void OnPointerClick(engine::PointerEventData&) override { onClick.Invoke(object()); }
    void OnPointerDown(engine::PointerEventData&) override { onDown.Invoke(object()); }
    void OnPointerEnter(engine::PointerEventData&) override { onEnter.Invoke(object()); }
    void OnPointerExit(engine::PointerEventData&) override { onExit.Invoke(object()); }
    void OnPointerUp(engine::PointerEventData&) override { onUp.Invoke(object()); }
    void OnSelect(engine::PointerEventData&) override { onSelect.Invoke(object()); }
    void OnUpdateSelected(engine::PointerEventData&) override { onUpdateSelect.Invoke(object()); }
};
