/*
 * Forwards each call to the engine's static vibrator and keeps no state, so a cancel need not come
 * from the instance that started the vibration.
 */
#include "framework/app/vibrate.h"

#include "engine/platform/application.h"
#include "engine/platform/vibrator.h"

Vibrate::Vibrate() {
    // Runs in the editor only; on other platforms construction triggers nothing.
    if (engine::Application::platform() == engine::PlatformKind::Editor) engine::Vibrator::Vibrate();
}

bool Vibrate::HasVibrator() const {
    return engine::Vibrator::hasVibrator();
}

void Vibrate::DoVibrate(std::int64_t milliseconds) {
    engine::Vibrator::Vibrate(milliseconds);
}

void Vibrate::DoVibrate() {
    engine::Vibrator::Vibrate();
}

void Vibrate::DoVibrate(std::span<const std::int64_t> pattern, int repeat) {
    engine::Vibrator::Vibrate(pattern, repeat);
}

void Vibrate::CancelVibrate() {
    engine::Vibrator::Cancel();
}
