/*
 * Runs one countdown at a time: Run shows the object, Update fills the bar, and Over hides the
 * object and calls back once.
 */
#include "game/idle/time_counter.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/core/game_object_extention.h"

void TimeCounter::Run(float duration, std::function<void()> callback) {
    _callback = std::move(callback);
    _begin = engine::Time().time();
    // Keeps the division in Update defined for a zero or negative duration.
    _duration = std::max(duration, 0.001f);
    GameObjectExtention::CustomSetActive(object(), true);
    SetProgress(0);
}

void TimeCounter::SetProgress(float value) {
    if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(value);
}

void TimeCounter::Over() {
    GameObjectExtention::CustomSetActive(object(), false);
    // Emptied before the call, so a callback that calls Run again keeps its new countdown.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void TimeCounter::Update() {
    const float elapsed = engine::Time().time() - _begin;
    SetProgress(elapsed / _duration);
    if (elapsed >= _duration) Over();
}
