/*
 * Runs a drag with a temporary copy: begin creates it, each drag event moves it to the pointer,
 * and the end reports and destroys it. The two references to the copy are set and cleared
 * together.
 */
#include "framework/app/widgets/orv_dragable.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/core/world.h"

#include "engine/core/object.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"
#include "framework/core/game_object_extention.h"

void OrvDragable::DropCopy() {
    if (engine::SceneObject* copy = m_tmpCopyItem.Get()) engine::Destroy(copy);
    // With both references empty, later drag events return early and a second drop does nothing.
    m_tmpCopyItem = {};
    m_copyRt = {};
}

void OrvDragable::OnBeginDrag(engine::PointerEventData& data) {
    if (!copyPrefab) return;
    DropCopy();
    engine::Ref<engine::SceneObject> copy =
        container ? engine::Instantiate(copyPrefab, *container.Get(), false) : engine::Instantiate(copyPrefab);
    if (!copy) return;
    m_tmpCopyItem = copy;
    GameObjectExtention::AddMissingComponent<engine::CanvasGroup>(*copy).blocksRaycasts = false;
    m_copyRt = copy->GetComponent<engine::RectTransform>();
    // The handler sees the copy before it is placed; the move that follows does not call the
    // dragging handler.
    if (beginHandler) beginHandler(copy.Get());
    MoveCopy(data, false);
}

void OrvDragable::MoveCopy(const engine::PointerEventData& data, bool callDragging) {
    engine::RectTransform* rect = m_copyRt.Get();
    engine::SceneObject* copy = m_tmpCopyItem.Get();
    if (rect == nullptr || copy == nullptr) return;
    engine::Vector3 world;
    const bool placed = engine::RectUtility::ScreenToWorldPointInRect(*rect, data.position, renderCam.Get(), world);
    if (callDragging && dragingHandler) dragingHandler(copy);
    // The reference is tested again because the handler may have destroyed the copy.
    if (placed && m_tmpCopyItem) copy->transform().SetPosition(world);
}

void OrvDragable::OnDrag(engine::PointerEventData& data) {
    MoveCopy(data, true);
}

void OrvDragable::OnEndDrag(engine::PointerEventData&) {
    engine::SceneObject* copy = m_tmpCopyItem.Get();
    if (copy == nullptr || !m_copyRt) return;
    // Called before the drop, so the handler can still read the copy's position.
    if (endHandler) endHandler(copy);
    DropCopy();
}
