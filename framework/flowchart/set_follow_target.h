#pragma once
// Lum::SetFollowTarget: gives a virtual camera its follow target (none without one) and its follow offset:
// FixedOffset with IsFixOffset, else the present camera-to-target offset when there is a target; completes.
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/virtual_camera.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SetFollowTarget : public StepOperation {
  public:
    engine::Ref<engine::VirtualCamera> Camera;
    GameObjectParameter Target;
    bool IsFixOffset = false;
    engine::Vector3 FixedOffset;

    std::string Intro() const override { return "设置跟随目标"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&Target}; }
};

}  // namespace Lum
