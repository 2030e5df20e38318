#pragma once
// Lum::SwitchProjection: blends the main camera's projection matrix, entry by entry, from its present one
// to the one the target's virtual camera lens gives (orthographic or perspective, at the screen's aspect),
// over the switch duration, while that camera goes live. Completes at once without the virtual camera, the
// main camera or its brain. When it ends the brain gets its update method back and the camera its
// automatic projection; a blend still running is stopped then, so it never overrides that.
#include <cstdint>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class SwitchProjection : public StepOperation {
  public:
    GameObjectParameter Target;
    std::int32_t Priority = 11;
    bool Orthographic = false;
    engine::CameraBlendStyle SwitchStyle = engine::CameraBlendStyle::EaseIn;
    engine::tween::Ease SwitchEase = engine::tween::Ease::Linear;
    float SwitchDuration = 1;

    std::string Intro() const override { return "切换相机投影"; }
    void OnBegin() override;
    void OnEnd() override;
    BindableList BindableFields() override { return {&Target}; }

    // The projection a lens gives at the screen's aspect.
    static engine::Matrix4x4 LensProjection(const engine::LensSettings& lens, bool orthographic);
    const engine::Matrix4x4& from() const { return from_; }
    const engine::Matrix4x4& to() const { return to_; }
    float duration() const { return duration_; }

  private:
    engine::Ref<engine::VirtualCamera> virtualCamera_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::CameraBrain> brain_;
    engine::CameraUpdateMethod savedUpdate_ = engine::CameraUpdateMethod::Late;
    engine::Matrix4x4 from_;
    engine::Matrix4x4 to_;
    float duration_ = 0;
    engine::tween::Tween tween_;
};

}  // namespace Lum
