/*
 * Crossfades the main camera's projection matrix while the brain moves to the target's virtual
 * camera. OnBegin borrows the brain's update method and overrides the camera's matrix, a tween
 * writes the steps in between, and OnEnd gives both back. The three refs are resolved again at
 * each use, so a camera or brain destroyed midway is skipped.
 */
#include "framework/flowchart/switch_projection.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "framework/flowchart/switch_camera.h"

namespace Lum {

engine::Matrix4x4 SwitchProjection::LensProjection(const engine::LensSettings& lens, bool orthographic) {
    const int height = engine::Screen::height();
    // A screen of zero height counts as square, which avoids the division by zero.
    const float aspect = height == 0 ? 1.0f : static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
    if (orthographic) {
        const float s = lens.orthographicSize;
        // orthographicSize is half the height: size 5 on a 1920 x 1080 screen spans about -8.89 to
        // 8.89 across and -5 to 5 up.
        return engine::Matrix4x4::Ortho(-aspect * s, aspect * s, -s, s, lens.nearClipPlane, lens.farClipPlane);
    }
    return engine::Matrix4x4::Perspective(lens.fieldOfView, aspect, lens.nearClipPlane, lens.farClipPlane);
}

void SwitchProjection::OnBegin() {
    engine::SceneObject* target = Target.GetValue().Get();
    engine::VirtualCamera* virtualCamera = target != nullptr ? target->GetComponent<engine::VirtualCamera>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    engine::CameraBrain* brain = camera != nullptr ? camera->GetComponent<engine::CameraBrain>() : nullptr;
    if (virtualCamera == nullptr || camera == nullptr || brain == nullptr) {
        End(false);
        return;
    }
    virtualCamera_ = engine::Ref<engine::VirtualCamera>(*virtualCamera);
    camera_ = engine::Ref<engine::Camera>(*camera);
    brain_ = engine::Ref<engine::CameraBrain>(*brain);
    savedUpdate_ = brain->updateMethod;
    brain->updateMethod = engine::CameraUpdateMethod::Fixed;
    brain->defaultBlend = {SwitchStyle, SwitchDuration};
    duration_ = SwitchCamera::ExpectedDuration(*brain, SwitchStyle, SwitchDuration, *virtualCamera);
    // Read before the orthographic flag changes, so the blend starts from the projection in use
    // until now.
    from_ = camera->projectionMatrix();
    camera->orthographic = Orthographic;
    virtualCamera->priority = Priority;
    virtualCamera->MoveToTopOfPriorityQueue();
    to_ = LensProjection(virtualCamera->lens, Orthographic);
    // Holds the old picture until the tween's first step, although the flag has already switched.
    camera->SetProjectionMatrix(from_);
    auto blend = Callback([this](float t) {
        engine::Camera* c = camera_.Get();
        if (c == nullptr) return;
        const float k = std::clamp(t, 0.0f, 1.0f);
        engine::Matrix4x4 m;
        // Plain linear mix per entry: from 2 to 4 at k = 0.25 gives 2.5.
        for (std::size_t i = 0; i < 16; ++i) m[i] = from_[i] + k * (to_[i] - from_[i]);
        c->SetProjectionMatrix(m);
    });
    tween_ = engine::tween::Value(0, 1, duration_, blend);
    tween_.SetEase(SwitchEase).SetUpdate(engine::tween::Timing::Late).OnComplete(Callback([this] { End(false); }));
}

void SwitchProjection::OnEnd() {
    tween_.Kill();
    tween_ = {};
    // brain_ is empty if OnBegin gave up early, so a savedUpdate_ that was not taken from this
    // brain is not written to it.
    if (engine::CameraBrain* brain = brain_.Get()) brain->updateMethod = savedUpdate_;
    if (engine::Camera* camera = camera_.Get()) camera->ResetProjectionMatrix();
    virtualCamera_ = {};
    camera_ = {};
    brain_ = {};
}

}  // namespace Lum
