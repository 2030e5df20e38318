#pragma once
// OrvDropable: a drop target. Enter and exit call back only while a drag is in progress (the event carries
// a dragged object); a drop warns with the name of the dragged object's parent (empty at a scene's root)
// and calls dropHandler. The dragged object is the dragged element itself, not its copy.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_events.h"

class OrvDropable : public engine::Component,
                    public engine::DropHandler,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler {
  public:
    using Handler = std::function<void(engine::SceneObject& dragged)>;

    Handler enterHandler;
    Handler exitHandler;
    Handler dropHandler;

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnDrop(engine::PointerEventData& data) override;
};
