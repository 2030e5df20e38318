/*
 * Checks new values for the time scale and the fixed step before storing them, reads real time
 * from the clock, and finds the current World's TimeState.
 */
#include "engine/core/time.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/world.h"

namespace engine {

float TimeState::realtimeSinceStartup() const {
    // Without a clock, the running sum of unscaled frame time stands in.
    if (clock_ == nullptr) return static_cast<float>(unscaledTime_);
    // The subtraction is done in double, so a large clock reading loses no precision before the
    // result narrows to float.
    return static_cast<float>(clock_->MonotonicSeconds() - startMonotonic_);
}

bool TimeState::SetTimeScale(float scale) {
    // NaN < 0 is false, so the finite test is what keeps NaN out.
    if (!std::isfinite(scale) || scale < 0) {
        Console().Error(fmt::format("timeScale {} refused: it must be a finite number >= 0", scale));
        return false;
    }
    timeScale_ = scale;
    return true;
}

bool TimeState::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Console().Error(fmt::format("fixedDeltaTime {} refused: it must be a finite number > 0", seconds));
        return false;
    }
    fixedDeltaTime_ = seconds;
    return true;
}

TimeState& Time() {
    return World::Current().time();
}

}  // namespace engine
