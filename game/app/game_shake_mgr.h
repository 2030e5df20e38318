#pragma once
// GameShakeMgr: the game's haptic pulses by type, over the platform's haptics library, with a minimum gap
// between two pulses that a forced pulse ignores.
//
//   GameShakeMgr::Instance()->Shake(4, false);   // light impact, unless one played less than 0.1 s ago
//   GameShakeMgr::Instance()->Shake(2, true);    // selection, always (while haptics are on)
//   GameShakeMgr::Instance()->ToggleHaptics(preference.viberate);
//
// Types 0-6 are success, failure, selection, warning, light, medium and heavy impact; any other type plays
// nothing and does not delay the next pulse. The gap counts scaled frame time. Main thread only.
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

class GameShakeMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<GameShakeMgr> {
  public:
    static constexpr float kMinHapticInterval = 0.05f;

    float HapticInterval() const { return _hapticInterval; }
    // Values below 0.05 are raised to 0.05.
    void SetHapticInterval(float value);
    float HapticTimer() const { return _hapticTimer; }

    // The haptics library's global switch.
    void ToggleHaptics(bool isOn);
    void Shake(int type, bool force);
    void TriggerHaptics(int type, bool force);

    void Update() override;

  private:
    float _hapticInterval = 0.1f;
    float _hapticTimer = 0;  // seconds until the next pulse may play; goes below 0 too
};
