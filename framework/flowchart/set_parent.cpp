/*
 * Reparents the target and applies the chosen local values within begin.
 */
#include "framework/flowchart/set_parent.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace Lum {

void SetParent::OnBegin() {
    if (engine::SceneObject* target = Target.GetValue().Get()) {
        engine::SceneObject* parent = Parent.GetValue().Get();
        engine::Transform& t = target->transform();
        t.SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
        // The fixed values come after SetParent because they are relative to the new parent; set
        // earlier, they would be recomputed to keep the world pose.
        if (IsFixPosition) t.SetLocalPosition(FixedPosition);
        if (IsFixRotate) t.SetLocalRotation(engine::Quaternion::Euler(FixedRotate));
        if (IsFixScale) t.SetLocalScale(FixedScale);
    }
    End(false);
}

}  // namespace Lum
