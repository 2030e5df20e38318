#include "framework/flowchart/do_local_rotate.h"

namespace Lum {

engine::tween::Tween DOLocalRotate::Make(engine::Transform& target, const engine::Vector3& end) {
    return engine::tween::LocalRotate(target, end, Duration, RMode);
}

}  // namespace Lum
