/*
 * Checks three small start-up parts: the rating of the device, the size a full-screen rect needs
 * to cover the screen, and the clearing of preferences when the application version changes. The
 * first two run over tables whose rows sit on the edges of the rules. The tests feed in global
 * engine state such as the device and the screen, so they put those back before the next test can
 * read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/screen.h"
#include "framework/app/orv_ui_strench.h"
#include "framework/app/performance_util.h"
#include "framework/app/update_version_clear_prefs.h"

namespace {

using engine::LogLevel;

struct RatingCase {
    int vendor;
    int processors;
    int memory;
    DevicePerformanceLevel expected;
};

// The rating is kept in static state, so it is dropped before and after a case; the device
// overrides go with it.
class PerformanceUtilTest : public AppFixture, public ::testing::WithParamInterface<RatingCase> {
  protected:
    PerformanceUtilTest() { PerformanceUtil::ResetForTests(); }
    ~PerformanceUtilTest() override {
        PerformanceUtil::ResetForTests();
        engine::Device::Reset();
    }
};

TEST_P(PerformanceUtilTest, RatesByTheFirstRuleThatApplies) {
    const RatingCase& c = GetParam();
    engine::Device::SetGraphicsDeviceVendorId(c.vendor);
    engine::Device::SetProcessorCount(c.processors);
    engine::Device::SetSystemMemorySize(c.memory);
    EXPECT_EQ(PerformanceUtil::CalDevicePerformanceLevel(), c.expected);
}

// The first two rows stay low despite ample memory, one through its vendor and one through four
// processors. The others hold six processors and step over the memory limits: 6000 is high, 5999
// and 4000 are mid, 3999 is low.
INSTANTIATE_TEST_SUITE_P(Table, PerformanceUtilTest,
                         ::testing::Values(RatingCase{32902, 8, 8192, DevicePerformanceLevel::kLow},
                                           RatingCase{4318, 4, 8192, DevicePerformanceLevel::kLow},
                                           RatingCase{4318, 6, 6000, DevicePerformanceLevel::kHigh},
                                           RatingCase{4318, 6, 5999, DevicePerformanceLevel::kMid},
                                           RatingCase{4318, 6, 4000, DevicePerformanceLevel::kMid},
                                           RatingCase{4318, 6, 3999, DevicePerformanceLevel::kLow}));

TEST_F(AppFixture, DeviceIsRatedOncePerRun) {
    PerformanceUtil::ResetForTests();
    engine::Device::SetGraphicsDeviceVendorId(4318);
    engine::Device::SetProcessorCount(8);
    engine::Device::SetSystemMemorySize(8192);
    EXPECT_EQ(PerformanceUtil::GetDevicePerformanceLevel(), DevicePerformanceLevel::kHigh);
    // By the table above 1024 would rate low, so the unchanged high rating shows that the first
    // result was kept.
    engine::Device::SetSystemMemorySize(1024);
    EXPECT_EQ(PerformanceUtil::GetDevicePerformanceLevel(), DevicePerformanceLevel::kHigh);
    EXPECT_STREQ(ToString(DevicePerformanceLevel::kMid), "kMid");
    PerformanceUtil::ResetForTests();
    engine::Device::Reset();
}

struct CoverCase {
    int screenWidth, screenHeight;
    float width, height;
};

class CoverSizeTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverSizeTest, KeepsTheDesignAspectAndCoversTheScreen) {
    const CoverCase& c = GetParam();
    engine::Vector2 size = OrvUIStrench::CoverSize(750, 1334, c.screenWidth, c.screenHeight);
    EXPECT_FLOAT_EQ(size.x, c.width);
    EXPECT_FLOAT_EQ(size.y, c.height);
}

// For 1125 x 2436 a width of 750 gives a height of 750 * 2436 / 1125 = 1624, and the design aspect
// then needs 1624 * 750 / 1334 = 913.04, so 913. For 1536 x 2048 the width is 1334 * 1536 / 2048 =
// 1000.5, so 1000, and the height 1000 * 1334 / 750 = 1778.67, so 1778.
INSTANTIATE_TEST_SUITE_P(Table, CoverSizeTest,
                         ::testing::Values(CoverCase{1125, 2436, 913, 1624}, CoverCase{750, 1334, 750, 1334},
                                           CoverCase{1536, 2048, 1000, 1778}));

TEST_F(AppFixture, StrenchSizesItsRectWithoutAGameApp) {
    engine::Screen::SetSize(1125, 2436);
    auto& obj = world->CreateObject("mask");
    auto& rect = obj.AddComponent<engine::RectTransform>();
    // The rect is added first and the size is checked without a step, so the sizing happens while
    // this component is added.
    obj.AddComponent<OrvUIStrench>();
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 913);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 1624);
    engine::Screen::Reset();
}

TEST_F(AppFixture, VersionChangeClearsPreferencesAndSameVersionKeepsThem) {
    engine::Application::SetVersion("1.2.0");
    engine::Preferences::SetString("sentinel", "x");
    world->CreateObject("init").AddComponent<UpdateVersionClearPrefs>();
    // The version itself must be stored after the clearing, or it would be wiped together with the
    // sentinel.
    EXPECT_FALSE(engine::Preferences::HasKey("sentinel"));
    EXPECT_EQ(engine::Preferences::GetString("PLAYER_PREFS_VERSION"), "1.2.0");
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Check Version: none -> 1.2.0"));

    engine::Preferences::SetString("sentinel", "x");
    // A second component stands for the next launch: the stored version now equals the current
    // one, so the sentinel survives.
    world->CreateObject("init again").AddComponent<UpdateVersionClearPrefs>();
    EXPECT_TRUE(engine::Preferences::HasKey("sentinel"));
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Check Version: 1.2.0 -> 1.2.0"));
}

}  // namespace
