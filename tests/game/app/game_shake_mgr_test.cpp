/*
 * Drives GameShakeMgr frame by frame and reads the presets it sent from the list recorded in
 * engine::Haptics. An accepted pulse starts a timer, and an unforced request is dropped while it
 * runs; a forced one skips that wait but not the on/off switch. The manager and the haptics record
 * outlive a test, so the fixture resets both around each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/register_game_app_types.h"
#include "tests/framework/app/app_fixture.h"

namespace {

using engine::HapticPreset;

class GameShakeMgrTest : public AppFixture {
  protected:
    GameShakeMgrTest() {
        RegisterGameAppTypes(engine::TypeRegistry::Global());
        Reset();
    }
    ~GameShakeMgrTest() override { Reset(); }
    static void Reset() {
        Lum::CoreTesting::ResetSingletonComponent<GameShakeMgr>();
        engine::Haptics::Reset();
    }
    static GameShakeMgr& Shakes() { return *GameShakeMgr::Instance(); }
    static const std::vector<HapticPreset>& Played() { return engine::Haptics::played(); }
};

TEST_F(GameShakeMgrTest, AGapKeepsPulsesApartUnlessForced) {
    Shakes().Shake(4, false);
    Step(2);  // 0.04 s
    Shakes().Shake(4, false);
    EXPECT_EQ(Played(), (std::vector<HapticPreset>{HapticPreset::LightImpact}));
    Shakes().Shake(4, true);
    EXPECT_EQ(Played().size(), 2u);
    Step(6);  // past the gap of the forced pulse
    Shakes().Shake(6, false);
    EXPECT_EQ(Played().back(), HapticPreset::HeavyImpact);
}

TEST_F(GameShakeMgrTest, TypesMapToTheSevenPresetsAndOthersPlayNothing) {
    // Forced because no frame passes between the calls; unforced, the gap after type 0 would hold
    // back the rest.
    for (int type = 0; type < 7; ++type) Shakes().Shake(type, true);
    EXPECT_EQ(Played(), (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::Failure,
                                                    HapticPreset::Selection, HapticPreset::Warning,
                                                    HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                                    HapticPreset::HeavyImpact}));
    engine::Haptics::Reset();
    // Ten frames, 0.2 s, let the gap of the last forced pulse run out, so a timer of 0 below shows
    // that the unknown types started none.
    Step(10);
    for (int type : {9, -1, 7}) {
        Shakes().Shake(type, false);
        EXPECT_EQ(Shakes().HapticTimer(), 0) << type;
    }
    Shakes().Shake(0, false);  // not delayed by the unknown types
    EXPECT_EQ(Played(), (std::vector<HapticPreset>{HapticPreset::Success}));
}

TEST_F(GameShakeMgrTest, TheSwitchOffAndTheIntervalFloor) {
    Shakes().ToggleHaptics(false);
    EXPECT_FALSE(engine::Haptics::active());
    Shakes().Shake(2, true);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Shakes().HapticTimer(), 0);  // a refused pulse sets no gap
    Shakes().ToggleHaptics(true);
    Shakes().Shake(2, false);
    EXPECT_EQ(Played().size(), 1u);

    // Values under 0.05 s are raised to it, so 0.01 reads back as 0.05, while 0.3 is kept as
    // given.
    Shakes().SetHapticInterval(0.01f);
    EXPECT_FLOAT_EQ(Shakes().HapticInterval(), 0.05f);
    Shakes().SetHapticInterval(0.3f);
    EXPECT_FLOAT_EQ(Shakes().HapticInterval(), 0.3f);
}

TEST_F(GameShakeMgrTest, TheGapCountsScaledTime) {
    Shakes().Shake(1, false);
    engine::Time().SetTimeScale(0);
    // Fifty frames would be 1 s at normal speed, well past the gap, but at scale 0 the timer
    // stands still and the next request is dropped.
    Step(50);
    Shakes().Shake(1, false);
    EXPECT_EQ(Played().size(), 1u);
    engine::Time().SetTimeScale(1);
    Step(6);
    Shakes().Shake(1, false);
    EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
