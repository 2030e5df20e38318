#pragma once
// The device's vibrator, as a record: every call is kept, nothing shakes.
//
//   if (engine::Vibrator::hasVibrator()) engine::Vibrator::Vibrate(200);
//   EXPECT_EQ(engine::Vibrator::calls().back().milliseconds, 200);
//
// Contracts:
// - hasVibrator defaults to true on the Android and iOS kinds and false on Desktop and Editor (read from
//   Application's platform kind until set).
// - Vibrate(), Vibrate(ms), Vibrate(pattern, repeat) and Cancel() are each recorded, in call order,
//   whether or not the device has a vibrator: the caller decides whether to ask.
// - Main thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct VibrationCall {
    enum class Kind { Default, Duration, Pattern, Cancel };
    Kind kind = Kind::Default;
    std::int64_t milliseconds = 0;      // Duration
    std::vector<std::int64_t> pattern;  // Pattern
    int repeat = -1;                    // Pattern
    bool operator==(const VibrationCall&) const = default;
};

class Vibrator {
  public:
    static bool hasVibrator();
    static void SetHasVibrator(bool hasVibrator);

    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static void Cancel();

    static const std::vector<VibrationCall>& calls();
    // Forgets the calls and the hasVibrator setting.
    static void Reset();
};

}  // namespace engine
