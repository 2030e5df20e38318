// Shake and haptics: the gap, the master switch, the milliseconds, refused products, the feedback table.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/vibrator.h"
#include "framework/app/shake_mgr.h"
#include "framework/app/taptic_mgr.h"

namespace {

using engine::Vibrator;

// The vibrator's record is static, so it is cleared on both sides of each test.
class ShakeMgrTest : public AppFixture {
  protected:
    ShakeMgrTest() { Vibrator::Reset(); }
    ~ShakeMgrTest() override { Vibrator::Reset(); }

    // Keeps only the timed vibrations, so a default one without a length does not disturb the
    // comparisons.
    static std::vector<std::int64_t> Durations() {
        std::vector<std::int64_t> out;
        for (const auto& call : Vibrator::calls())
            if (call.kind == engine::VibrationCall::Kind::Duration) out.push_back(call.milliseconds);
        return out;
    }
};

TEST_F(ShakeMgrTest, VibratesOncePerGapAndAsksTenThousandthsOfTheTime) {
    Vibrator::SetHasVibrator(true);
    ShakeMgr* shake = ShakeMgr::Instance();
    ASSERT_NE(shake, nullptr);
    // The length in milliseconds is the time x 10000: 0.02 gives 200. The second argument varies
    // over 0, 5 and 7 without changing it.
    shake->SetShake(0.02f, 0);
    shake->SetShake(0.02f, 5);
    EXPECT_EQ(Durations(), std::vector<std::int64_t>{200}) << "the second call in the frame is inside the gap";
    // A frame of 0.02 s is enough to end the gap and let the next call through.
    Step(1, 0.02);
    shake->SetShake(0.02f, 7);
    EXPECT_EQ(Durations(), (std::vector<std::int64_t>{200, 200})) << "any repeat: 0.02 s asks for 200 ms";
}

TEST_F(ShakeMgrTest, TheSwitchLeavesTheTimerAndNoVibratorStillRestartsTheGap) {
    ShakeMgr* shake = ShakeMgr::Instance();
    Step(1, 0.5);
    shake->isShake = false;
    shake->SetShake(1, 0);
    // With the switch off the call returns before it touches the gap: the half second already
    // counted stays and canShake remains true.
    EXPECT_FLOAT_EQ(shake->m_curTime, 0.5f);
    EXPECT_TRUE(shake->canShake);

    shake->isShake = true;
    Vibrator::SetHasVibrator(false);
    shake->SetShake(1, 0);
    // With the switch on, the gap restarts even though the device cannot vibrate and nothing was
    // asked of it.
    EXPECT_EQ(shake->m_curTime, 0.0f);
    EXPECT_FALSE(shake->canShake);
    EXPECT_TRUE(Durations().empty());
}

TEST_F(ShakeMgrTest, AProductThatIsNoDurationAsksForNothingButRestartsTheGap) {
    Vibrator::SetHasVibrator(true);
    ShakeMgr* shake = ShakeMgr::Instance();
    // The values are not a number, negative, too large (1e30 x 10000 does not fit a 64-bit
    // integer) and infinite. Each must be refused before it is converted to milliseconds.
    for (float time : {std::numeric_limits<float>::quiet_NaN(), -1.0f, 1e30f,
                       std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(time);
        // The previous round closed the gap, so it is opened by hand; otherwise the call would
        // stop there and never reach the product.
        shake->canShake = true;
        shake->m_curTime = 1;
        shake->SetShake(time, 0);
        EXPECT_EQ(shake->m_curTime, 0.0f);
        EXPECT_TRUE(Durations().empty());
    }
}

TEST_F(ShakeMgrTest, TapticMapsTheSevenKindsAndIgnoresOthers) {
    std::vector<std::string> calls;
    Lum::TapticMgr::SetNative({[&](int t) { calls.push_back("notification " + std::to_string(t)); },
                               [&](int s) { calls.push_back("impact " + std::to_string(s)); },
                               [&] { calls.push_back("selection"); }, nullptr});
    ShakeMgr* shake = ShakeMgr::Instance();
    shake->isShake = false;  // the switch and the gap do not apply
    // Kinds 0 to 2 are passed on unchanged as notifications, 3 to 5 become impacts of kind - 3,
    // and 6 is the selection. The empty text marks kinds outside the table, which must call
    // nothing.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "notification 0"}, {1, "notification 1"}, {2, "notification 2"}, {3, "impact 0"},
        {4, "impact 1"},       {5, "impact 2"},       {6, "selection"},      {7, ""}, {-1, ""}};
    for (const auto& [kind, expected] : table) {
        calls.clear();
        shake->Taptic(static_cast<Lum::Feedback>(kind));
        EXPECT_EQ(calls, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
            << kind;
    }
    EXPECT_FALSE(Lum::TapticMgr::IsSupport());
    // The installed functions hold calls by reference, so they are removed before that local goes
    // away.
    Lum::TapticMgr::ResetNative();
    calls.clear();
    shake->Taptic(Lum::Feedback::Selection);
    EXPECT_TRUE(calls.empty()) << "this platform's table is empty";
}

TEST_F(ShakeMgrTest, TheEditorVibratesOnceWhenTheBridgeIsMade) {
    // Set before the first Instance(), because the vibration happens while the bridge is being
    // constructed.
    engine::Application::SetPlatform(engine::PlatformKind::Editor);
    ShakeMgr::Instance();
    ASSERT_EQ(Vibrator::calls().size(), 1u);
    EXPECT_EQ(Vibrator::calls()[0].kind, engine::VibrationCall::Kind::Default);
    Vibrate other;
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Vibrate android;
    // One vibration came with ShakeMgr's own bridge and one with other; constructing a bridge on
    // Android adds none.
    EXPECT_EQ(Vibrator::calls().size(), 2u);
}

}  // namespace
