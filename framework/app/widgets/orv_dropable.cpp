/*
 * Forwards pointer events to the three handlers, passing the dragged object, which is read from
 * each event rather than kept between calls.
 */
#include "framework/app/widgets/orv_dropable.h"

#include "engine/core/scene_object.h"

#include "engine/core/console.h"
#include "engine/core/transform.h"

void OrvDropable::OnPointerEnter(engine::PointerEventData& data) {
    if (engine::SceneObject* dragged = data.pointerDrag.Get(); dragged != nullptr && enterHandler)
        enterHandler(*dragged);
}

void OrvDropable::OnPointerExit(engine::PointerEventData& data) {
    if (engine::SceneObject* dragged = data.pointerDrag.Get(); dragged != nullptr && exitHandler)
        exitHandler(*dragged);
}

void OrvDropable::OnDrop(engine::PointerEventData& data) {
    engine::SceneObject* dragged = data.pointerDrag.Get();
    // Without a dragged object the drop ends here, before the warning, as dropHandler takes a
    // reference.
    if (dragged == nullptr) return;
    const engine::Transform* parent = dragged->transform().parent();
    engine::Console().Warning(parent != nullptr ? parent->object().name() : std::string());
    if (dropHandler) dropHandler(*dragged);
}
