/*
 * Drives a countdown frame by frame and checks when its callback fires, when its object hides
 * itself and how far its bar image has filled. The tests start the counter with Run, then move
 * time with Step while changing the time scale or the parent's active state.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "game/idle/time_counter.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

class TimeCounterTest : public IdleFixture {
  protected:
    TimeCounter& MakeCounter(engine::Transform* parent = nullptr) {
        engine::SceneObject& object = Make("counter", parent);
        // The object stays inactive while the component and its bar are put in place, so the
        // counter cannot start before _bar is set. Run is what activates it, as the first test
        // checks.
        object.SetActive(false);
        TimeCounter& counter = object.AddComponent<TimeCounter>();
        bar = &Make("bar", &object.transform()).AddComponent<engine::Image>();
        counter._bar = engine::Ref<engine::Image>(bar);
        return counter;
    }
    engine::Image* bar = nullptr;
};

TEST_F(TimeCounterTest, DurationsOfZeroOrLessEndOnTheFirstFrameThatAdvancesGameTime) {
    for (float duration : {0.0f, -1.0f}) {
        TimeCounter& counter = MakeCounter();
        int calls = 0;
        engine::Time().SetTimeScale(0);
        counter.Run(duration, [&] { ++calls; });
        EXPECT_TRUE(counter.object().activeSelf());
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
        Step(3);  // no game time passes
        EXPECT_EQ(calls, 0);
        engine::Time().SetTimeScale(1);
        Step();
        EXPECT_EQ(calls, 1) << duration;
        EXPECT_FALSE(counter.object().activeSelf());
        Step(3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TimeCounterTest, TheBarFillsWithScaledTimeAndStandsStillWhenPausedOrHidden) {
    engine::SceneObject& parent = Make("chair");
    TimeCounter& counter = MakeCounter(&parent.transform());
    int calls = 0;
    counter.Run(1, [&] { ++calls; });
    // Half of the one-second duration passes in 25 steps, so one step is 0.02 s of game time.
    Step(25);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    engine::Time().SetTimeScale(0);
    Step(100);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    engine::Time().SetTimeScale(1);
    parent.SetActive(false);  // an inactive parent: no Update, the count never ends
    Step(100);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
}

}  // namespace
