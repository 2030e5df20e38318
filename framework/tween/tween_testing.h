#pragma once
// Resets of the tween engine's class-wide state, for tests only: every test starts clean.
//
//   Lum::TweenTesting::ResetAll();
#include "framework/core/core_testing.h"
#include "framework/tween/custom_tween.h"

namespace Lum {

struct TweenTesting {
    // Forgets every tween, the lists, the frame counters, the open collection, the named curves and the
    // component singleton.
    static void ResetAll();
};

}  // namespace Lum
