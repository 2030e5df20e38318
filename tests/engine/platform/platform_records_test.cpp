// Screen, network and vibrator: values that are set and read, and records of calls.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/platform/vibrator.h"

namespace {

using engine::Screen;
using engine::VibrationCall;
using engine::Vibrator;

class PlatformRecordsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Screen::Reset();
        engine::Network::Reset();
        Vibrator::Reset();
        engine::Haptics::Reset();
        engine::Application::Reset();
    }
};

TEST_F(PlatformRecordsTest, ScreenDefaultsAndRecords) {
    EXPECT_EQ(Screen::width(), 750);
    EXPECT_EQ(Screen::height(), 1334);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);

    Screen::SetResolution(1080, 1920, false);
    EXPECT_EQ(Screen::width(), 750);  // a record only
    EXPECT_EQ(Screen::resolutionRequests(), (std::vector<engine::ResolutionRequest>{{1080, 1920, false}}));
}

TEST_F(PlatformRecordsTest, SafeAreaIsTheFullScreenUntilSet) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::safeArea().width, 1080.0f);
    EXPECT_EQ(Screen::safeArea().height, 2340.0f);
    Screen::SetSafeArea(engine::Rect(0, 100, 1080, 2140));
    EXPECT_EQ(Screen::safeArea().y, 100.0f);
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::safeArea().width, 1080.0f);
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea().width, 720.0f);
    EXPECT_EQ(Screen::safeArea().x, 0.0f);
}

TEST_F(PlatformRecordsTest, ReachabilityDefaultsToNone) {
    EXPECT_EQ(engine::Network::reachability(), engine::NetworkReachability::NotReachable);
    EXPECT_EQ(static_cast<int>(engine::NetworkReachability::ReachableViaCarrierDataNetwork), 1);
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(static_cast<int>(engine::Network::reachability()), 2);
}

TEST_F(PlatformRecordsTest, VibratorPresenceFollowsThePlatformKindUntilSet) {
    struct Case {
        engine::PlatformKind kind;
        bool has;
    };
    for (const Case& c :
         {Case{engine::PlatformKind::Desktop, false}, Case{engine::PlatformKind::Editor, false},
          Case{engine::PlatformKind::Android, true}, Case{engine::PlatformKind::iOS, true}}) {
        engine::Application::SetPlatform(c.kind);
        EXPECT_EQ(Vibrator::hasVibrator(), c.has);
    }
    Vibrator::SetHasVibrator(false);
    EXPECT_FALSE(Vibrator::hasVibrator());
}

TEST_F(PlatformRecordsTest, EveryVibratorCallIsRecorded) {
    const std::int64_t pattern[] = {0, 100, 50, 100};
    Vibrator::Vibrate();
    Vibrator::Vibrate(200);
    Vibrator::Vibrate(pattern, 1);
    Vibrator::Cancel();
    const std::vector<VibrationCall> expected = {
        {VibrationCall::Kind::Default, 0, {}, -1},
        {VibrationCall::Kind::Duration, 200, {}, -1},
        {VibrationCall::Kind::Pattern, 0, {0, 100, 50, 100}, 1},
        {VibrationCall::Kind::Cancel, 0, {}, -1},
    };
    EXPECT_EQ(Vibrator::calls(), expected);
}

TEST_F(PlatformRecordsTest, HapticsRecordPresetsOnlyWhileActive) {
    using engine::HapticPreset;
    using engine::Haptics;
    EXPECT_TRUE(Haptics::active());
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(HapticPreset::Success);
    Haptics::SetActive(false);
    Haptics::Play(HapticPreset::Warning);
    EXPECT_FALSE(Haptics::active());
    EXPECT_EQ(Haptics::played(), (std::vector<HapticPreset>{HapticPreset::HeavyImpact, HapticPreset::Success}));
    Haptics::Reset();
    EXPECT_TRUE(Haptics::active());
    EXPECT_TRUE(Haptics::played().empty());
    EXPECT_EQ(static_cast<int>(HapticPreset::HeavyImpact), 6);  // the seven presets in their fixed order
}

}  // namespace
