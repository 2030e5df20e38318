#include "framework/flowchart/do_rotate.h"

#include "engine/core/scene_object.h"

namespace Lum {

engine::Vector3 DORotate::Base(engine::Transform& target) {
    if (engine::SceneObject* r = Reference.GetValue().Get()) return r->transform().eulerAngles();
    return Current(target);
}

engine::tween::Tween DORotate::Make(engine::Transform& target, const engine::Vector3& end) {
    return engine::tween::Rotate(target, end, Duration, RMode);
}

}  // namespace Lum
