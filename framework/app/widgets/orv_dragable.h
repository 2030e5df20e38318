#pragma once
// OrvDragable: drags a copy of its UI element (the element stays in place). The copy, made from
// copyPrefab under `container`, gets a canvas group that does not block pointer hits, so the drop target
// under it receives the pointer. A live copy never outlives its drag: a new begin-drag (another finger)
// and a deactivation destroy it first, the latter without endHandler.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

class OrvDragable : public engine::Component,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
  public:
    using Handler = std::function<void(engine::SceneObject* copy)>;  // the copy may read none

    engine::Ref<engine::SceneObject> copyPrefab;
    engine::Ref<engine::SceneObject> m_tmpCopyItem;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Camera> renderCam;  // none on an Overlay canvas
    engine::Ref<engine::RectTransform> m_copyRt;
    Handler beginHandler;
    Handler endHandler;
    Handler dragingHandler;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDisable() override { DropCopy(); }

  private:
    void MoveCopy(const engine::PointerEventData& data, bool callDragging);
    void DropCopy();
};
