/*
 * Gates haptic pulses with a countdown: a played pulse sets it to the interval, and each Update
 * takes the scaled frame time off.
 */
#include "game/app/game_shake_mgr.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/haptics.h"

void GameShakeMgr::SetHapticInterval(float value) {
    _hapticInterval = std::max(value, kMinHapticInterval);
}

void GameShakeMgr::ToggleHaptics(bool isOn) {
    engine::Haptics::SetActive(isOn);
}

void GameShakeMgr::Shake(int type, bool force) {
    TriggerHaptics(type, force);
}

void GameShakeMgr::TriggerHaptics(int type, bool force) {
    if (!engine::Haptics::active()) return;
    if (_hapticTimer > 0 && !force) return;
    _hapticTimer = _hapticInterval;
    if (type < 0 || type > static_cast<int>(engine::HapticPreset::HeavyImpact)) {
        // The timer was already set above, so an unknown type clears it; when forced, this also
        // ends a gap still running from an earlier pulse.
        _hapticTimer = 0;
        return;
    }
    engine::Haptics::Play(static_cast<engine::HapticPreset>(type));
}

void GameShakeMgr::Update() {
    _hapticTimer -= engine::Time().deltaTime();
}
