/*
 * Sets the camera's offset and follow target in one go, at begin.
 */
#include "framework/flowchart/set_follow_target.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Lum {

void SetFollowTarget::OnBegin() {
    engine::VirtualCamera* camera = Camera.Get();
    if (camera == nullptr) {
        engine::Console().Error("SetFollowTarget: Camera is null!!!");
        return;
    }
    engine::SceneObject* target = Target.GetValue().Get();
    if (IsFixOffset) {
        camera->followOffset = FixedOffset;
    } else if (target != nullptr) {
        // Keeps the camera where it stands: camera (0, 6, -10) and target (0, 1, 0) give the
        // offset (0, 5, -10).
        camera->followOffset = camera->transform().position() - target->transform().position();
    }
    // A null target clears the follow, and without IsFixOffset the old offset stays.
    camera->follow = target != nullptr ? engine::Ref<engine::Transform>(target->transform()) : engine::Ref<engine::Transform>();
    End(false);
}

}  // namespace Lum
