#pragma once
// engine::CameraBrain: on the main camera, it follows the live VirtualCamera: a cut copies its pose and
// lens at once, a blend eases the camera over to it.
//
//   auto& brain = mainCamera.object().AddComponent<engine::CameraBrain>();
//   brain.defaultBlend = {engine::CameraBlendStyle::EaseIn, 1.0f};
//   productCam.priority = 11;
//   productCam.MoveToTopOfPriorityQueue();     // the blend starts at the brain's next update
//
// Contracts:
// - Update: in the late phase (slot Late, after LateUpdate) with updateMethod Late (the default), in each
//   fixed step (slot FixedSystems) with Fixed. Only an enabled brain on an active object with a Camera on
//   the same object updates.
// - Each update: every following virtual camera moves to its target + followOffset; then, when the live
//   camera changed, a Cut (style Cut, time <= 0, or no camera live before) copies its pose and lens to the
//   camera in that same update; otherwise a blend starts from the camera's present pose and lens, and over
//   its time (deltaTime, or unscaledDeltaTime with ignoreTimeScale) lerps position, slerps rotation and
//   lerps the lens by the style's weight; isBlending is true until it ends. Without a change the camera
//   keeps copying the live camera.
// - The blend is defaultBlend; when its style is Custom, the custom blend from the previous live camera's
//   name to the new one's gives style and time (GetCustomBlendTime: that time, else defaultBlend.time),
//   and the Custom weight is an ease-in-out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/virtual_camera.h"

namespace engine {

class Camera;
class TypeRegistry;

enum class CameraBlendStyle {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7
};

struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
};

struct CameraCustomBlend {
    std::string from;
    std::string to;
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
};

enum class CameraUpdateMethod { Late = 0, Fixed = 1 };

class CameraBrain : public Component {
  public:
    static constexpr int kLateOrder = 1000;
    static constexpr int kFixedOrder = 1000;

    CameraBlend defaultBlend;
    std::vector<CameraCustomBlend> customBlends;
    bool ignoreTimeScale = false;
    CameraUpdateMethod updateMethod = CameraUpdateMethod::Late;

    void Awake() override;

    VirtualCamera* activeVirtualCamera() const { return active_.Get(); }
    bool isBlending() const { return blending_; }
    float GetCustomBlendTime(std::string_view from, std::string_view to) const;

    // One update now, whatever the update method (the frame systems call it).
    void ManualUpdate();

    // The style's weight at t in [0, 1].
    static float BlendWeight(CameraBlendStyle style, float t);

  private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        LensSettings lens;
    };
    static Pose PoseOf(const VirtualCamera& camera);
    static Pose PoseOf(const Camera& camera);
    static void Apply(Camera& camera, const Pose& pose);
    CameraBlend ChooseBlend(const VirtualCamera* from, const VirtualCamera& to) const;

    Ref<VirtualCamera> active_;
    bool blending_ = false;
    CameraBlendStyle blendStyle_ = CameraBlendStyle::Cut;
    float blendTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    Pose blendFrom_;
};

void RegisterCameraBrainTypes(TypeRegistry& types);

}  // namespace engine
