/*
 * Appends each vibration request to one process-wide list that calls() exposes, and answers
 * hasVibrator from an override or, without one, from the platform.
 */
#include "engine/platform/vibrator.h"

#include "engine/platform/application.h"

namespace engine {

namespace {
std::optional<bool> g_hasVibrator;
std::vector<VibrationCall> g_calls;
}  // namespace

bool Vibrator::hasVibrator() {
    return g_hasVibrator.value_or(Application::isMobile());
}

void Vibrator::SetHasVibrator(bool hasVibrator) {
    g_hasVibrator = hasVibrator;
}

void Vibrator::Vibrate() {
    g_calls.push_back({VibrationCall::Kind::Default, 0, {}, -1});
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    g_calls.push_back({VibrationCall::Kind::Duration, milliseconds, {}, -1});
}

void Vibrator::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    // Copies the pattern, so the caller's span may end after the call.
    g_calls.push_back({VibrationCall::Kind::Pattern, 0, {pattern.begin(), pattern.end()}, repeat});
}

void Vibrator::Cancel() {
    g_calls.push_back({VibrationCall::Kind::Cancel, 0, {}, -1});
}

const std::vector<VibrationCall>& Vibrator::calls() {
    // A live reference: later requests append to it and Reset empties it.
    return g_calls;
}

void Vibrator::Reset() {
    g_hasVibrator.reset();
    g_calls.clear();
}

}  // namespace engine
