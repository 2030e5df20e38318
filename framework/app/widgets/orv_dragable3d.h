#pragma once
// OrvDragable3d: drags a scene object with a collider (reached through the camera's physics raycaster) on
// the plane through it facing renderCam, keeping the locked coordinate. The actions get the pointer's
// screen position as (x, y, 0). Without renderCam a drag writes one console error and moves nothing;
// the actions still run.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "framework/app/e_axis.h"

class OrvDragable3d : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
  public:
    using Action = std::function<void(const engine::Vector3& screenPosition)>;

    Action beginDragAction;
    Action draggingAction;
    Action endDragAction;
    engine::Ref<engine::Camera> renderCam;
    EAxis lockAxis = EAxis::kNone;
    float m_lockValue = 0;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  private:
    bool errorWritten_ = false;
};
