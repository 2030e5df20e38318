/*
 * Works out one end value per axis and starts a single tween towards it. Derived operations supply
 * the readings (Current, Base, Value), the choice between adding and multiplying, and the tween
 * itself through Make.
 */
#include "framework/flowchart/transform_tween_operation.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Lum {

engine::Vector3 TransformTweenOperation::EndValue(engine::Transform& target) {
    const engine::Vector3 current = Current(target);
    const engine::Vector3 base = IsRelative ? Base(target) : engine::Vector3();
    const engine::Vector3 value = Value();
    // Frozen wins over relative: such an axis ends where it is now, even when Base is another
    // object's value. With base 2 and value 3, a relative axis ends at 5, or at 6 when Multiplies
    // is true.
    auto axis = [&](bool frozen, float now, float from, float given) {
        if (frozen) return now;
        if (!IsRelative) return given;
        return Multiplies() ? from * given : from + given;
    };
    return {axis(IsFreezeX, current.x, base.x, value.x), axis(IsFreezeY, current.y, base.y, value.y),
            axis(IsFreezeZ, current.z, base.z, value.z)};
}

void TransformTweenOperation::OnBegin() {
    engine::SceneObject* target = Target.GetValue().Get();
    if (target == nullptr) {
        engine::Console().Error(std::string(ClassName()) + ": Target is null!!!");
        return;
    }
    if (IsFreezeX && IsFreezeY && IsFreezeZ) {
        End(false);
        return;
    }
    engine::Transform& t = target->transform();
    tween_ = Make(t, EndValue(t));
    tween_.SetEase(EaseType).OnComplete(Callback([this] { End(false); }));
}

}  // namespace Lum
