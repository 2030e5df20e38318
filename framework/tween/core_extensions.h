#pragma once
// Lum::CoreExtensions: small helpers over tween cases.
//
//   Lum::CoreExtensions::KillActive(tweenCase);   // safe on none and on finished tweens
#include <memory>

#include "framework/tween/tween_case.h"

namespace Lum {

struct CoreExtensions {
    // Kills the tween and returns true when it is given and active; false otherwise.
    static bool KillActive(const std::shared_ptr<TweenCase>& tweenCase) {
        if (!tweenCase || !tweenCase->isActive) return false;
        tweenCase->Kill();
        return true;
    }
};

}  // namespace Lum
