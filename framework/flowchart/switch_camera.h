#pragma once
// Lum::SwitchCamera: makes a virtual camera live with the main camera brain's default blend set to
// (switchStyle, switchTime), and completes once the brain has a live camera, is not blending, and the
// expected duration has passed (0 for a cut; for a custom style the brain's custom blend time from the live
// camera's name to the new one's, or switchTime without a live camera; switchTime otherwise).
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SwitchCamera : public StepOperation {
  public:
    engine::Ref<engine::VirtualCamera> switchCamera;
    std::int32_t switchPriority = 11;
    engine::CameraBlendStyle switchStyle = engine::CameraBlendStyle::EaseIn;
    float switchTime = 1;

    std::string Intro() const override { return "切换虚拟相机"; }
    void OnBegin() override;
    void OnUpdate() override;
    void OnEnd() override { brain_ = {}; }
    bool WaitsAsAuthored() const override;

    float duration() const { return duration_; }

    // The expected blend time, read before `to` goes live; the begin time on the brain's clock.
    static float ExpectedDuration(const engine::CameraBrain& brain, engine::CameraBlendStyle style, float time,
                                  const engine::VirtualCamera& to);
    static float Now(const engine::CameraBrain& brain);

  private:
    engine::Ref<engine::CameraBrain> brain_;
    float begin_ = 0;
    float duration_ = 0;
};

}  // namespace Lum
