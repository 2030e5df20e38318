// Frame clocks, settings and the injected clocks with their calendar fields.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace {

using engine::World;

TEST(Time, DefaultsBeforeTheFirstStep) {
    World world;
    // The free function reads the clocks of the World made just above, so the World has to exist
    // first.
    const auto& t = engine::Time();
    EXPECT_EQ(t.frameCount(), 0);
    EXPECT_EQ(t.time(), 0.0f);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime(), 0.02f);
    EXPECT_EQ(t.timeScale(), 1.0f);
    // The default of -1 stands for no target having been set.
    EXPECT_EQ(t.targetFrameRate(), -1);
    EXPECT_FALSE(t.inFixedStep());
}

TEST(Time, StepAdvancesScaledAndUnscaledClocks) {
    World world;
    auto& t = world.time();
    // At half speed, two steps of 0.1 s give a scaled time of 0.1 and an unscaled time of 0.2.
    t.SetTimeScale(0.5f);
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(t.frameCount(), 2);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(t.time(), 0.1f);
    EXPECT_FLOAT_EQ(t.unscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(t.realtimeSinceStartup(), 0.2f);  // the default clock follows the driver
    // The fixed step measured in real seconds: 0.02 of game time at scale 0.5 takes 0.04.
    EXPECT_FLOAT_EQ(t.fixedUnscaledDeltaTime(), 0.04f);
}

TEST(Time, StepZeroIsAFrameWithoutTime) {
    World world;
    // A zero step still counts as a frame, but none of the time moves.
    world.Step(0);
    EXPECT_EQ(engine::Time().frameCount(), 1);
    EXPECT_EQ(engine::Time().time(), 0.0f);
}

TEST(Time, SmoothDeltaTimeStartsFromTheFirstFrame) {
    World world;
    world.Step(0.1);
    // The first frame is taken as it is; blending it with a starting zero would report far too
    // small a value.
    EXPECT_FLOAT_EQ(engine::Time().smoothDeltaTime(), 0.1f);
    world.Step(0.2);
    // Each later frame moves the value a fifth of the way towards the new delta: 0.1 + 0.2 * 0.1 =
    // 0.12.
    EXPECT_FLOAT_EQ(engine::Time().smoothDeltaTime(), 0.1f + 0.2f * (0.2f - 0.1f));
}

TEST(Time, BadSettingsAreRefusedAndLogged) {
    World world;
    auto& t = world.time();
    EXPECT_FALSE(t.SetTimeScale(-1.0f));
    EXPECT_FALSE(t.SetTimeScale(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(t.SetFixedDeltaTime(0.0f));
    EXPECT_FALSE(t.SetFixedDeltaTime(-0.02f));
    EXPECT_FALSE(t.SetFixedDeltaTime(std::numeric_limits<float>::infinity()));
    // After five refusals both settings still hold their defaults, and each refusal has logged
    // exactly one error.
    EXPECT_EQ(t.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime(), 0.02f);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 5u);
    // Zero is a valid scale and freezes scaled time. Dividing the fixed step by it would be
    // meaningless, so the unscaled fixed delta falls back to the plain 0.02.
    EXPECT_TRUE(t.SetTimeScale(0.0f));
    EXPECT_FLOAT_EQ(t.fixedUnscaledDeltaTime(), 0.02f);
}

TEST(Time, LevelClockAndTargetFrameRate) {
    World world;
    world.Step(1.0);
    // Restarts only the time since level load, so the 1.0 s step before it is not counted and 0.25
    // remains.
    world.time().ResetLevelClock();
    world.Step(0.25);
    EXPECT_FLOAT_EQ(engine::Time().timeSinceLevelLoad(), 0.25f);
    world.time().SetTargetFrameRate(30);
    EXPECT_EQ(engine::Time().targetFrameRate(), 30);
}

TEST(Time, FixedClockInsideSteps) {
    World world;
    std::vector<float> times;
    // Inside a fixed step time() gives the fixed clock, so the system sees 0.02 and then 0.04.
    world.AddSystem(engine::FrameSlot::FixedPhysics, 0, "t", [&] { times.push_back(engine::Time().time()); });
    world.Step(0.05);
    // 0.05 s holds two whole steps of 0.02. The remaining 0.01 is too short for a third.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_FLOAT_EQ(times[0], 0.02f);
    EXPECT_FLOAT_EQ(times[1], 0.04f);
    EXPECT_FLOAT_EQ(engine::Time().fixedTime(), 0.04f);
    // Once the frame is over, time() is back on the frame clock, ahead of the fixed clock by that
    // remainder.
    EXPECT_FLOAT_EQ(engine::Time().time(), 0.05f);
}

TEST(ManualClock, AdvancesWithTheDriverUnlessToldNot) {
    World world;
    // A World built without a clock brings a manual one, so tests can steer time.
    engine::ManualClock* clock = world.manualClock();
    ASSERT_NE(clock, nullptr);
    const auto start = clock->UtcNow();
    world.Step(0.5);
    EXPECT_EQ(clock->UtcNow() - start, std::chrono::milliseconds(500));
    EXPECT_DOUBLE_EQ(clock->MonotonicSeconds(), 0.5);
    // From here Step no longer moves this clock, but Advance still does.
    clock->SetFollowsDriver(false);
    world.Step(0.5);
    EXPECT_DOUBLE_EQ(clock->MonotonicSeconds(), 0.5);
    clock->Advance(2.0);
    // Realtime comes from the clock: 0.5 followed plus 2.0 advanced by hand. Unscaled time adds up
    // the driver's two steps instead and knows nothing of the manual advance.
    EXPECT_FLOAT_EQ(engine::Time().realtimeSinceStartup(), 2.5f);
    EXPECT_FLOAT_EQ(engine::Time().unscaledTime(), 1.0f);
}

TEST(ManualClock, SubMillisecondStepsAddUp) {
    engine::ManualClock clock;
    const auto start = clock.UtcNow();
    // Each step is 0.4 ms, which would vanish if it were cut to whole milliseconds at once. The
    // fractions must be carried for 1000 of them to reach 400 ms.
    for (int i = 0; i < 1000; ++i) clock.Advance(0.0004);
    EXPECT_EQ(clock.UtcNow() - start, std::chrono::milliseconds(400));
}

TEST(ManualClock, MonotonicMillisecondsWrap) {
    engine::ManualClock clock;
    clock.SetMonotonicSeconds(4294967.296 + 1.5);  // 2^32 ms + 1500 ms
    // The counter has 32 bits, so a full 2^32 ms wraps to zero and only the 1500 ms beyond it are
    // left.
    EXPECT_EQ(clock.MonotonicMs(), 1500u);
}

TEST(ManualClock, InjectedIntoTheWorld) {
    auto clock = std::make_unique<engine::ManualClock>();
    // The fields run year, month, day, hour, minute, second, millisecond, weekday, with Sunday as
    // 0.
    clock->SetUtcNow(engine::FromUtcFields({2025, 6, 15, 23, 30, 0, 250, 0}));
    clock->SetLocalOffset(120);
    // The World takes ownership and leaves the local pointer null, so the clock has to be set up
    // before this line.
    World world(std::move(clock));
    const engine::CalendarFields utc = engine::UtcFields(world.clock());
    const engine::CalendarFields local = engine::LocalFields(world.clock());
    EXPECT_EQ(utc, (engine::CalendarFields{2025, 6, 15, 23, 30, 0, 250, 0}));  // a Sunday
    // An offset of 120 minutes carries 23:30 over midnight to 01:30, which moves the day to the
    // 16th and the weekday to Monday.
    EXPECT_EQ(local, (engine::CalendarFields{2025, 6, 16, 1, 30, 0, 250, 1}));
}

struct FieldsCase {
    std::int64_t msSinceEpoch;
    // Minutes to add to UTC to get local time; negative values lie behind UTC.
    int offset;
    engine::CalendarFields fields;
};

TEST(CalendarFields, Table) {
    // The rows cover the epoch itself (a Thursday), a leap day in a century year, the last
    // millisecond of a year, an offset that steps back over New Year, and a time before the epoch.
    // The last one needs rounding down: -1 ms belongs to 1969, not to 1970.
    const FieldsCase cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 0, 4}},
        {951782400000, 0, {2000, 2, 29, 0, 0, 0, 0, 2}},
        {1704067199999, 0, {2023, 12, 31, 23, 59, 59, 999, 0}},
        {1704067200000, -60, {2023, 12, 31, 23, 0, 0, 0, 0}},
        {-1, 0, {1969, 12, 31, 23, 59, 59, 999, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msSinceEpoch);
        const engine::UtcTime t{std::chrono::milliseconds(c.msSinceEpoch)};
        EXPECT_EQ(engine::ToFields(t, c.offset), c.fields);
        // FromUtcFields reads its fields as UTC, so only rows without an offset can be turned back
        // into the same instant.
        if (c.offset == 0) {
            EXPECT_EQ(engine::FromUtcFields(c.fields), t);
        }
    }
}

TEST(SystemClock, ReadsTheMachine) {
    engine::SystemClock clock;
    const double a = clock.MonotonicSeconds();
    const double b = clock.MonotonicSeconds();
    // Two quick readings may be equal; the clock only must not run backwards.
    EXPECT_LE(a, b);
    EXPECT_GT(engine::UtcFields(clock).year, 2000);
    // Offsets are in minutes, so the bounds are 840 either way.
    EXPECT_GE(clock.LocalOffset(), -14 * 60);
    EXPECT_LE(clock.LocalOffset(), 14 * 60);
}

}  // namespace
