/*
 * Resolves the target once, at begin, and completes in the same call, after the flag has been
 * applied.
 */
#include "framework/flowchart/set_active.h"

#include "engine/core/world.h"
#include "framework/core/game_object_extention.h"

namespace Lum {

void SetActive::OnBegin() {
    engine::SceneObject* target = Target.GetValue().Get();
    if (target == nullptr) {
        engine::Console().Error("SetActive: Target is null!!!");
        return;
    }
    GameObjectExtention::CustomSetActive(*target, IsActive);
    End(false);
}

}  // namespace Lum
