/*
 * Keeps the clock reading from OnBegin and compares later readings with it, so IgnoreTimeScale
 * must not change during a wait.
 */
#include "framework/flowchart/wait_seconds.h"

#include "engine/core/world.h"

namespace Lum {

float WaitSeconds::Now() const {
    return IgnoreTimeScale ? engine::Time().unscaledTime() : engine::Time().time();
}

void WaitSeconds::OnBegin() {
    begin_ = Now();
}

void WaitSeconds::OnUpdate() {
    if (Now() - begin_ >= WaitTime) End(false);
}

}  // namespace Lum
