#pragma once
// The platform's haptics library, as a record: seven feedback presets and a global switch; nothing shakes.
//
//   engine::Haptics::Play(engine::HapticPreset::LightImpact);
//   engine::Haptics::SetActive(false);                       // every later Play is dropped
//   EXPECT_EQ(engine::Haptics::played().back(), engine::HapticPreset::LightImpact);
//
// Contracts:
// - active() is true until SetActive(false).
// - Play records the preset in played(), in call order, while active; while off it records nothing.
// - Reset() switches it on again and forgets what was played. Tests only.
// - Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

enum class HapticPreset : std::int32_t {
    Success,
    Failure,
    Selection,
    Warning,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

class Haptics {
  public:
    static bool active();
    static void SetActive(bool active);
    static void Play(HapticPreset preset);
    static const std::vector<HapticPreset>& played();
    static void Reset();
};

}  // namespace engine
