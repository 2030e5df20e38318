#pragma once
// engine::EventTrigger: a component with a list of entries, each an event kind and its callbacks. It
// handles every kind, so it keeps clicks and drags from its ancestors (pass them on with UiEvents).
//
//   auto& trigger = icon.AddComponent<engine::EventTrigger>();
//   trigger.Add(engine::EventTriggerType::PointerClick, [](engine::PointerEventData& d) { ... });
//
// Contracts:
// - Each handler calls the callbacks of the entries of its kind, in entry order, over a snapshot taken
//   when the event arrives (callbacks may change the list). Handlers are virtual: relays override them.
// - SetTriggers replaces the whole entry list.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/ui/ui_events.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Select,
    UpdateSelected,
};

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public SelectHandler,
                     public UpdateSelectedHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Multicast<PointerEventData&> callback;
    };

    std::vector<Entry>& triggers() { return triggers_; }
    void SetTriggers(std::vector<Entry> entries) { triggers_ = std::move(entries); }
    // Adds a callback to the first entry of the kind, making one when there is none.
    CallbackToken Add(EventTriggerType type, std::function<void(PointerEventData&)> callback);

    void OnPointerEnter(PointerEventData& data) override { Run(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Run(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Run(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Run(EventTriggerType::Drop, data); }
    void OnSelect(PointerEventData& data) override { Run(EventTriggerType::Select, data); }
    void OnUpdateSelected(PointerEventData& data) override { Run(EventTriggerType::UpdateSelected, data); }

  protected:
    virtual void Run(EventTriggerType type, PointerEventData& data);

  private:
    std::vector<Entry> triggers_;
};

}  // namespace engine
