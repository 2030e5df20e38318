#include "framework/flowchart/do_local_scale.h"

namespace Lum {

engine::tween::Tween DOLocalScale::Make(engine::Transform& target, const engine::Vector3& end) {
    return engine::tween::Scale(target, end, Duration);
}

}  // namespace Lum
