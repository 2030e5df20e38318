/*
 * Drives a Camera from the virtual cameras, either copying the live one's pose and lens or easing
 * over to it. Awake enters the brain in a shared list and installs a late and a fixed system; each
 * runs ManualUpdate on the brains set to its method. ManualUpdate compares the live camera with
 * the remembered one: a change cuts or records the start of a blend, and later updates advance
 * that blend until the camera simply copies again.
 */
#include "engine/render/camera_brain.h"

#include "engine/render/camera.h"
#include "engine/core/component_list.h"
#include "engine/math/scalar_math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

ComponentList<CameraBrain>& Brains() {
    static ComponentList<CameraBrain> brains;
    return brains;
}

// Both systems walk the same list, so the method test is what keeps a brain from updating in both
// phases. It is read on each pass, so a change of updateMethod takes effect without registering
// again.
void UpdateBrains(CameraUpdateMethod method) {
    for (CameraBrain* brain : Brains().Live())
        if (brain->isActiveAndEnabled() && brain->updateMethod == method) brain->ManualUpdate();
}

}  // namespace

void CameraBrain::Awake() {
    // The two systems go in only when Add returns true; a second pair would advance the blends
    // twice per step.
    if (!Brains().Add(*this)) return;
    World& world = World::Current();
    world.AddSystem(FrameSlot::Late, kLateOrder, "camera brains",
                    [] { UpdateBrains(CameraUpdateMethod::Late); });
    world.AddSystem(FrameSlot::FixedSystems, kFixedOrder, "camera brains (fixed)",
                    [] { UpdateBrains(CameraUpdateMethod::Fixed); });
}

// Maps blend progress to the share of the target pose. At t = 0.5 EaseIn gives 0.25, EaseOut 0.75,
// HardIn 0.125, HardOut 0.875, and the ease-in-out at the end 0.5. Input outside 0..1 is clamped
// first.
float CameraBrain::BlendWeight(CameraBlendStyle style, float t) {
    t = math::Clamp01(t);
    const float u = 1.0f - t;
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - u * u;
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut:
            return 1.0f - u * u * u;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseInOut:
        case CameraBlendStyle::Custom:
            break;
    }
    return t * t * (3.0f - 2.0f * t);
}

// The first entry with both names wins when a pair is listed twice. The entry's style plays no
// part here.
float CameraBrain::GetCustomBlendTime(std::string_view from, std::string_view to) const {
    for (const CameraCustomBlend& blend : customBlends)
        if (blend.from == from && blend.to == to) return blend.time;
    return defaultBlend.time;
}

CameraBlend CameraBrain::ChooseBlend(const VirtualCamera* from, const VirtualCamera& to) const {
    // Custom blends need a camera to come from; without one the default is returned, and
    // ManualUpdate cuts in that case anyway.
    if (defaultBlend.style != CameraBlendStyle::Custom || from == nullptr) return defaultBlend;
    for (const CameraCustomBlend& blend : customBlends)
        if (blend.from == from->name() && blend.to == to.name()) return {blend.style, blend.time};
    // Reached with style Custom and no matching pair: the default time applies and BlendWeight
    // treats Custom as ease-in-out.
    return defaultBlend;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    return {camera.transform().position(), camera.transform().rotation(), camera.lens};
}

CameraBrain::Pose CameraBrain::PoseOf(const Camera& camera) {
    return {camera.transform().position(),
            camera.transform().rotation(),
            {camera.orthographicSize, camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane}};
}

void CameraBrain::Apply(Camera& camera, const Pose& pose) {
    camera.transform().SetPositionAndRotation(pose.position, pose.rotation);
    camera.orthographicSize = pose.lens.orthographicSize;
    camera.fieldOfView = pose.lens.fieldOfView;
    camera.nearClipPlane = pose.lens.nearClipPlane;
    camera.farClipPlane = pose.lens.farClipPlane;
}

void CameraBrain::ManualUpdate() {
    // Moves all the active followers, not only the live one, and does so before any pose is read,
    // so this update already sees the new positions.
    for (VirtualCamera* v : VirtualCamera::Active())
        if (Transform* target = v->follow.Get())
            v->transform().SetPosition(target->position() + v->followOffset);

    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) return;
    VirtualCamera* live = VirtualCamera::Live();
    VirtualCamera* previous = active_.Get();
    if (live != previous) {
        active_ = live;
        blending_ = false;
        // With no live camera the Camera keeps its last pose. The next one to go live then finds
        // no previous camera and cuts.
        if (live == nullptr) return;
        const CameraBlend blend = ChooseBlend(previous, *live);
        // Written as a negated comparison so that a NaN time also cuts, along with zero and
        // negative times; past this point blendTime_ is above zero and can be divided by.
        if (previous == nullptr || blend.style == CameraBlendStyle::Cut || !(blend.time > 0.0f)) {
            Apply(*camera, PoseOf(*live));
            return;
        }
        blending_ = true;
        blendStyle_ = blend.style;
        blendTime_ = blend.time;
        blendElapsed_ = 0.0f;
        // Starts from the camera's own pose, not the previous virtual camera's, so a change in the
        // middle of a blend goes on from where the view is, without a jump.
        blendFrom_ = PoseOf(*camera);
        // No time is counted in this update; the camera first moves in the next one.
        return;
    }
    if (live == nullptr) return;
    // Read anew each update, so a blend heads for where the live camera is now, even while it
    // moves.
    const Pose target = PoseOf(*live);
    if (!blending_) {
        Apply(*camera, target);
        return;
    }
    blendElapsed_ += ignoreTimeScale ? Time().unscaledDeltaTime() : Time().deltaTime();
    // Ends on the exact target instead of a weight close to 1. For a blend of 2 seconds, an
    // elapsed 1 gives progress 0.5 and stays below this test.
    if (blendElapsed_ >= blendTime_) {
        blending_ = false;
        Apply(*camera, target);
        return;
    }
    const float w = BlendWeight(blendStyle_, blendElapsed_ / blendTime_);
    const auto mix = [w](float a, float b) { return math::LerpUnclamped(a, b, w); };
    Pose pose;
    pose.position = Vector3::LerpUnclamped(blendFrom_.position, target.position, w);
    pose.rotation = Quaternion::Slerp(blendFrom_.rotation, target.rotation, w);
    pose.lens = {mix(blendFrom_.lens.orthographicSize, target.lens.orthographicSize),
                 mix(blendFrom_.lens.fieldOfView, target.lens.fieldOfView),
                 mix(blendFrom_.lens.nearClipPlane, target.lens.nearClipPlane),
                 mix(blendFrom_.lens.farClipPlane, target.lens.farClipPlane)};
    Apply(*camera, pose);
}

void RegisterCameraBrainTypes(TypeRegistry& types) {
    types.Record<CameraBlend>("engine.CameraBlend")
        .Field("style", &CameraBlend::style)
        .Field("time", &CameraBlend::time);
    types.Record<CameraCustomBlend>("engine.CameraCustomBlend")
        .Field("from", &CameraCustomBlend::from)
        .Field("to", &CameraCustomBlend::to)
        .Field("style", &CameraCustomBlend::style)
        .Field("time", &CameraCustomBlend::time);
    types.Component<CameraBrain>("engine.CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
        .Field("updateMethod", &CameraBrain::updateMethod);
}

}  // namespace engine
