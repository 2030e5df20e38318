#include "framework/flowchart/do_local_move.h"

namespace Lum {

engine::tween::Tween DOLocalMove::Make(engine::Transform& target, const engine::Vector3& end) {
    return engine::tween::LocalMove(target, end, Duration);
}

}  // namespace Lum
