#pragma once
// engine::VirtualCamera: a camera pose and lens that the main camera's CameraBrain copies or blends to.
//
//   auto& idle = world.CreateObject("IdleCam").AddComponent<engine::VirtualCamera>();
//   idle.priority = 11;
//   idle.MoveToTopOfPriorityQueue();          // live now, even against another priority 11
//
// Contracts:
// - The pose is the object's world position and rotation; `name` is the object's name.
// - The live camera is the enabled one on an active object with the highest priority; ties go to the one
//   most recently enabled or moved to the top.
// - With a `follow` target, the brain's update moves it to the target's position + followOffset.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;
class TypeRegistry;

struct LensSettings {
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

class VirtualCamera : public Component {
  public:
    int priority = 10;
    Ref<Transform> follow;
    Vector3 followOffset;
    LensSettings lens;

    void Awake() override;
    void OnEnable() override;

    void MoveToTopOfPriorityQueue();
    // When it was last enabled or moved to the top (later is larger).
    std::uint64_t topStamp() const { return topStamp_; }

    // The live camera of the current World, or none.
    static VirtualCamera* Live();
    // Every enabled virtual camera on an active object, in creation order.
    static std::vector<VirtualCamera*> Active();

  private:
    std::uint64_t topStamp_ = 0;
};

void RegisterVirtualCameraTypes(TypeRegistry& types);

}  // namespace engine
