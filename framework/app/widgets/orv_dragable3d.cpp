/*
 * Moves an object with the pointer: the begin event stores the coordinate that lockAxis selects,
 * each drag event computes a new world position and puts that coordinate back, and the end event
 * only notifies. The value is stored once per drag, so the begin event has to come before the drag
 * events.
 */
#include "framework/app/widgets/orv_dragable3d.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "framework/core/coordinate_helper.h"

namespace {

engine::Vector3 Screen3(const engine::PointerEventData& data) {
    return {data.position.x, data.position.y, 0};
}

}  // namespace

void OrvDragable3d::OnBeginDrag(engine::PointerEventData& data) {
    // Cleared here so that each drag can report a missing camera once, not once per drag event.
    errorWritten_ = false;
    const engine::Vector3 p = transform().position();
    switch (lockAxis) {
        case EAxis::kX:
            m_lockValue = p.x;
            break;
        case EAxis::kY:
            m_lockValue = p.y;
            break;
        case EAxis::kZ:
            m_lockValue = p.z;
            break;
        case EAxis::kNone:
            break;
    }
    if (beginDragAction) beginDragAction(Screen3(data));
}

void OrvDragable3d::OnDrag(engine::PointerEventData& data) {
    if (engine::Camera* cam = renderCam.Get()) {
        engine::Vector3 p = Lum::CoordinateHelper::WorldFollowMousePos(transform(), *cam, Screen3(data));
        // The followed position may differ in all three coordinates: with kY and a stored 2, (5,
        // 3, 7) becomes (5, 2, 7).
        if (lockAxis == EAxis::kX) p.x = m_lockValue;
        if (lockAxis == EAxis::kY) p.y = m_lockValue;
        if (lockAxis == EAxis::kZ) p.z = m_lockValue;
        transform().SetPosition(p);
    } else if (!errorWritten_) {
        errorWritten_ = true;
        engine::Console().Error("OrvDragable3d on " + object().name() + ": no renderCam, nothing moves");
    }
    if (draggingAction) draggingAction(Screen3(data));
}

void OrvDragable3d::OnEndDrag(engine::PointerEventData& data) {
    if (endDragAction) endDragAction(Screen3(data));
}
