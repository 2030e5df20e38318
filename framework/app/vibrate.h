#pragma once
// Vibrate: the bridge to the device's vibrator service (engine::Vibrator stands for the current activity
// and its "vibrator" service). Made inside the engine's editor, it also triggers the editor's handheld
// vibration once.
//
//   Vibrate vibrate;
//   if (vibrate.HasVibrator()) vibrate.DoVibrate(200);
#include <cstdint>
#include <span>

class Vibrate {
  public:
    Vibrate();

    bool HasVibrator() const;
    void DoVibrate(std::int64_t milliseconds);
    void DoVibrate();
    void DoVibrate(std::span<const std::int64_t> pattern, int repeat);
    void CancelVibrate();
};
