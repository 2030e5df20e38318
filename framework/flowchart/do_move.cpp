#include "framework/flowchart/do_move.h"

#include "engine/core/scene_object.h"

namespace Lum {

engine::Vector3 DOMove::Base(engine::Transform& target) {
    if (engine::SceneObject* r = Reference.GetValue().Get()) return r->transform().position();
    return Current(target);
}

engine::tween::Tween DOMove::Make(engine::Transform& target, const engine::Vector3& end) {
    return engine::tween::Move(target, end, Duration);
}

}  // namespace Lum
