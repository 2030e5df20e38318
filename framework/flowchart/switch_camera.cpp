/*
 * Blends to a virtual camera and waits for the blend to finish. OnBegin sets the brain's default
 * blend, raises the camera and records the start time, and OnUpdate then polls the brain. brain_
 * is assigned last, so OnUpdate does nothing until a begin has got through both null checks.
 */
#include "framework/flowchart/switch_camera.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace Lum {

float SwitchCamera::ExpectedDuration(const engine::CameraBrain& brain, engine::CameraBlendStyle style, float time,
                                     const engine::VirtualCamera& to) {
    if (style == engine::CameraBlendStyle::Cut) return 0;
    if (style != engine::CameraBlendStyle::Custom) return time;
    const engine::VirtualCamera* active = brain.activeVirtualCamera();
    // With no live camera there is no name to look a custom blend up from, so the authored time
    // stands in.
    if (active == nullptr) return time;
    return brain.GetCustomBlendTime(active->object().name(), to.object().name());
}

float SwitchCamera::Now(const engine::CameraBrain& brain) {
    return brain.ignoreTimeScale ? engine::Time().unscaledTime() : engine::Time().time();
}

bool SwitchCamera::WaitsAsAuthored() const {
    return switchStyle != engine::CameraBlendStyle::Cut && switchStyle != engine::CameraBlendStyle::Custom &&
           switchTime > 0;
}

void SwitchCamera::OnBegin() {
    engine::VirtualCamera* camera = switchCamera.Get();
    if (camera == nullptr) {
        engine::Console().Error("SwitchCamera: switchCamera is null!!!");
        return;
    }
    engine::Camera* main = engine::Camera::main();
    engine::CameraBrain* brain = main != nullptr ? main->GetComponent<engine::CameraBrain>() : nullptr;
    if (brain == nullptr) {
        engine::Console().Error("SwitchCamera: CameraBrain is null!!!");
        return;
    }
    brain->defaultBlend = {switchStyle, switchTime};
    // Must come before the priority change: a custom time is looked up from the camera that is
    // live now.
    duration_ = ExpectedDuration(*brain, switchStyle, switchTime, *camera);
    camera->priority = switchPriority;
    camera->MoveToTopOfPriorityQueue();
    begin_ = Now(*brain);
    brain_ = engine::Ref<engine::CameraBrain>(*brain);
}

void SwitchCamera::OnUpdate() {
    engine::CameraBrain* brain = brain_.Get();
    if (brain == nullptr || brain->activeVirtualCamera() == nullptr || brain->isBlending()) return;
    // The clock is tested on top of isBlending, so a duration of 0 ends on the first update with a
    // live camera and no blend.
    if (Now(*brain) - begin_ >= duration_) End(false);
}

}  // namespace Lum
