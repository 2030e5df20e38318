/*
 * Steps a controlled clock by known amounts and counts how often and when timer callbacks run.
 * OrvTimer::In schedules an event, optionally through a Handle that follows it. Each step then
 * visits active events up to a limit, runs those that are due and puts finished ones back for
 * reuse under a new id. The tests expect ids from 1 and empty counts, so the scheduler's shared
 * state has to be fresh for each of them.
 */
#include "framework/core/orv_timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/scene_object.h"
#include "framework/core/orv_time_utility.h"

namespace {

using engine::LogLevel;
using Lum::OrvTimer;

class OrvTimerTest : public CoreFixture {
  protected:
    int calls = 0;
    std::vector<float> callTimes;
    OrvTimer::Callback Counter() {
        return [this] {
            ++calls;
            callTimes.push_back(engine::Time().time());
        };
    }
};

TEST_F(OrvTimerTest, OnceAfterTheDelayThenPooled) {
    OrvTimer::Handle h;
    OrvTimer::In(2.0f, Counter(), &h);
    EXPECT_EQ(h.Id(), 1);
    // Three steps reach 1.5, short of the delay. The fourth lands on 2.0 exactly, and an event is
    // due as soon as the clock equals its time.
    Step(3, 0.5);
    EXPECT_EQ(calls, 0);
    Step(1, 0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(callTimes[0], 2.0f);
    EXPECT_FALSE(h.Active());
    auto stats = OrvTimer::EditorGetStats();
    EXPECT_EQ(stats.Active, 0);
    EXPECT_EQ(stats.Inactive, 1);
    EXPECT_EQ(stats.Created, 1);
    Step(4, 0.5);
    EXPECT_EQ(calls, 1);

    // The recycled event comes back under a new id; the old handle stays inactive.
    OrvTimer::Handle again;
    OrvTimer::In(1.0f, Counter(), &again);
    EXPECT_EQ(again.Id(), 2);
    EXPECT_TRUE(again.Active());
    EXPECT_FALSE(h.Active());
    EXPECT_EQ(OrvTimer::EditorGetStats().Inactive, 0);
}

TEST_F(OrvTimerTest, RepeatsWithIntervalAndCountsDown) {
    OrvTimer::Handle h;
    OrvTimer::In(0.0f, Counter(), 5, 1.0f, &h);
    EXPECT_EQ(h.IterationsTotal(), 5);
    EXPECT_EQ(h.IterationsLeft(), 5);
    // A zero delay still waits for the first visit, at 0.25. The next run is counted from there,
    // so it falls at 1.25.
    Step(1, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.IterationsLeft(), 4);
    EXPECT_FLOAT_EQ(h.TimeOfNextIteration(), 1.25f);
    // One second until the next run, plus three more intervals for the runs after it.
    EXPECT_FLOAT_EQ(h.DurationLeft(), 1.0f + 3.0f);
    for (int left = 3; left >= 1; --left) {
        Step(4, 0.25);
        EXPECT_EQ(h.IterationsLeft(), left);
        EXPECT_EQ(h.IterationsTotal(), 5);
    }
    EXPECT_TRUE(h.Active());
    Step(4, 0.25);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(h.Active());
    EXPECT_EQ(h.IterationsTotal(), 5);
    EXPECT_EQ(callTimes, (std::vector<float>{0.25f, 1.25f, 2.25f, 3.25f, 4.25f}));
}

TEST_F(OrvTimerTest, ZeroOrNegativeIterationsRepeatForEver) {
    for (int iterations : {0, -4}) {
        calls = 0;
        OrvTimer::Handle h;
        OrvTimer::In(1.0f, Counter(), iterations, &h);
        // Ten steps make five seconds. With no interval given the delay serves as one, hence a run
        // at each full second.
        Step(10, 0.5);
        EXPECT_EQ(calls, 5) << iterations;
        h.Cancel();
        Step(4, 0.5);
        EXPECT_EQ(calls, 5) << iterations;
    }
}

TEST_F(OrvTimerTest, NegativeDelayIsZero) {
    OrvTimer::Handle h;
    OrvTimer::In(-3.0f, Counter(), &h);
    EXPECT_FLOAT_EQ(h.Interval(), 0.0f);
    Step(1, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(OrvTimerTest, SchedulingThroughAnActiveHandleReplacesItsTimer) {
    OrvTimer::Handle h;
    int first = 0;
    OrvTimer::In(
        1.0f, [&] { ++first; }, &h);
    OrvTimer::In(1.0f, Counter(), &h);
    // The clock ends at 1.5, past the due time of both timers, so a first timer left running would
    // have been counted.
    Step(3, 0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(OrvTimerTest, CancelIsImmediate) {
    OrvTimer::Handle h;
    OrvTimer::In(0.5f, Counter(), &h);
    OrvTimer::Cancel(&h);
    EXPECT_FALSE(h.Active());
    // The id reads 0 at once, without waiting for a step.
    EXPECT_EQ(h.Id(), 0);
    Step(3, 0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(OrvTimer::EditorGetStats().Active, 0);  // recycled at its next visit
}

TEST_F(OrvTimerTest, TimeScaleZero) {
    world->time().SetTimeScale(0);
    OrvTimer::In(0.5f, Counter());
    int immediate = 0;
    OrvTimer::In(0.0f, [&] { ++immediate; });
    // With a scale of 0 the clock stands still, so the half-second delay is never reached, while a
    // zero delay is already due and runs once.
    Step(5, 0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(immediate, 1);

    // The reset drops the timer still waiting from above, so that the count covers the new one
    // alone. With ignoreTimeScale set, two steps of 0.25 reach its delay although the scale is
    // still 0.
    Lum::CoreTesting::ResetOrvTimer();
    OrvTimeUtility::ignoreTimeScale = true;
    calls = 0;
    OrvTimer::In(0.5f, Counter());
    Step(1, 0.25);
    EXPECT_EQ(calls, 0);
    Step(1, 0.25);
    EXPECT_EQ(calls, 1);
}

TEST_F(OrvTimerTest, MethodInfoAndInspection) {
    EXPECT_EQ(OrvTimer::EditorGetMethodInfo(-1), "Argument out of range.");
    EXPECT_EQ(OrvTimer::EditorGetMethodInfo(0), "Argument out of range.");
    EXPECT_EQ(OrvTimer::EditorGetMethodId(3), 0);
    OrvTimer::In(1.0f, Counter());
    OrvTimer::In(1.0f, {"OnShow", [] {}});
    // A vector of arguments is listed element by element, while a single value, as in the next
    // call, becomes the one argument. A callback passed without a name is shown as "delegate".
    OrvTimer::In(1.0f, {"OnPay", [](const std::any&) {}},
                 std::any(std::vector<std::any>{1, std::string("b"), 0.5f}));
    OrvTimer::In(
        1.0f, [](const std::any&) {}, std::any(true));
    EXPECT_EQ(OrvTimer::EditorGetMethodInfo(0), "delegate()");
    EXPECT_EQ(OrvTimer::EditorGetMethodInfo(1), "OnShow()");
    EXPECT_EQ(OrvTimer::EditorGetMethodInfo(2), "OnPay(1, b, 0.5)");
    EXPECT_EQ(OrvTimer::EditorGetMethodInfo(3), "delegate(True)");
    EXPECT_EQ(OrvTimer::EditorGetMethodId(2), 3);
    // The cancelled event keeps its place in the list and reads as id 0. Had it been taken out at
    // once, index 1 would now show id 3.
    OrvTimer::CancelAll("OnShow");
    EXPECT_EQ(OrvTimer::EditorGetMethodId(1), 0);
    EXPECT_EQ(OrvTimer::EditorGetMethodId(0), 1);
    OrvTimer::CancelAll();
    EXPECT_EQ(OrvTimer::EditorGetMethodId(0), 0);
}

TEST_F(OrvTimerTest, HandleReadsOfAnInactiveHandle) {
    OrvTimer::Handle h;
    EXPECT_FALSE(h.Active());
    EXPECT_EQ(h.IterationsTotal(), 1);
    EXPECT_EQ(h.MethodName(), "");
    EXPECT_TRUE(h.CancelOnLoad());
    EXPECT_EQ(h.Delay(), 0.0f);
    // Reads on an inactive handle fall back to defaults without complaint; this setter has no
    // event to change and warns.
    h.CancelOnLoad(false);
    EXPECT_TRUE(console().Contains(LogLevel::Warning,
                                   "(OrvTimer.Handle) Tried to set CancelOnLoad on inactive timer handle."));
}

TEST_F(OrvTimerTest, HandleTimesAndDelayRounding) {
    Step(1, 0.5);
    OrvTimer::Handle h;
    OrvTimer::In(0.0625f, Counter(), 3, 2.0f, &h);
    EXPECT_FLOAT_EQ(h.TimeOfInitiation(), 0.5f);
    EXPECT_FLOAT_EQ(h.Delay(), 0.062f);  // 62.5 thousandths: the half goes to the even neighbour
    EXPECT_FLOAT_EQ(h.DurationTotal(), 0.062f + 6.0f);
    OrvTimer::Handle odd;
    OrvTimer::In(0.1875f, Counter(), &odd);
    // Here 187.5 thousandths go up to 188, whereas 62.5 went down to 62. The pair tells rounding
    // to even from rounding halves one way.
    EXPECT_FLOAT_EQ(odd.Delay(), 0.188f);
    odd.Cancel();
    EXPECT_EQ(h.MethodName(), "delegate");
    h.CancelOnLoad(false);
    EXPECT_FALSE(h.CancelOnLoad());
    // The clock stands at 0.5 and the next step adds nothing, so the event, due only at 0.562, can
    // run here just because of this call.
    h.Execute();
    Step(1, 0.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(OrvTimerTest, NullFunctionIsRefused) {
    OrvTimer::Handle h;
    // An empty function is refused before any event is made, so Created stays 0 and the handle
    // gets no id.
    OrvTimer::In(1.0f, std::function<void()>(), &h);
    EXPECT_TRUE(
        console().Contains(LogLevel::Error, "Error: (OrvTimer) Aborted event because function is null."));
    EXPECT_EQ(h.Id(), 0);
    EXPECT_EQ(OrvTimer::EditorGetStats().Created, 0);
}

TEST_F(OrvTimerTest, NonFiniteDelayOrIntervalIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float delay;
        float interval;
    };
    // Either value alone is enough for a refusal. NaN compares false with everything, so a due
    // time built from it could never be reached. Minus infinity is refused too, although a finite
    // negative delay is raised to zero.
    for (const Case c : {Case{nan, -1}, Case{0, nan}, Case{1, nan}, Case{inf, -1}, Case{-inf, -1}, Case{0, inf},
                         Case{0, -inf}}) {
        SCOPED_TRACE(::testing::Message() << c.delay << " " << c.interval);
        console().Clear();
        OrvTimer::Handle h;
        OrvTimer::In(c.delay, Counter(), 3, c.interval, &h);
        EXPECT_TRUE(console().Contains(LogLevel::Error, "is not a finite number"));
        EXPECT_EQ(h.Id(), 0);
        EXPECT_FALSE(h.Active());
        EXPECT_EQ(OrvTimer::EditorGetStats().Active, 0);
    }
    // An active handle keeps its timer when a refused one is scheduled through it.
    OrvTimer::Handle kept;
    OrvTimer::In(0.0f, Counter(), &kept);
    // The delay has to be checked before the handle's present timer is replaced; in the other
    // order the refused call would cancel it.
    OrvTimer::In(nan, Counter(), &kept);
    EXPECT_TRUE(kept.Active());
    Step(3, 0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OrvTimer::EditorGetStats().Active, 0);
}

TEST_F(OrvTimerTest, ThrowingCallbackLeavesTheOthersRunning) {
    int failures = 0;
    OrvTimer::In(
        0.0f,
        [&] {
            ++failures;
            throw std::runtime_error("timer broke");
        },
        0, 0.5f);
    // Scheduled after the throwing timer, so it is visited after the failure in each frame and
    // shows that the walk goes on.
    OrvTimer::In(0.0f, Counter(), 0, 0.5f);
    Step(4, 0.5);
    EXPECT_EQ(failures, 4);  // still repeating: the execution finished as if it had returned
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(console().Count(LogLevel::Error, "timer broke"), 4u);
}

TEST_F(OrvTimerTest, PauseMovesTheDueTimeByThePausedTimeOnly) {
    OrvTimer::Handle h;
    OrvTimer::In(1.0f, Counter(), &h);
    // Steps of 0.125 are exact in binary, so their sums meet the due times exactly instead of
    // falling just short.
    Step(2, 0.125);
    EXPECT_FLOAT_EQ(h.Duration(), 0.25f);  // waited time, once per frame
    h.Paused(true);
    EXPECT_TRUE(h.Paused());
    Step(4, 0.125);
    // The timer was due at 1.0, and four paused steps of 0.125 push that back by 0.5.
    EXPECT_FLOAT_EQ(h.TimeOfNextIteration(), 1.5f);
    h.Paused(false);
    Step(5, 0.125);  // clock 1.375
    EXPECT_EQ(calls, 0);
    Step(1, 0.125);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(callTimes[0], 1.5f);
}

TEST_F(OrvTimerTest, VisitLimitAndTheWalkKeptAcrossFrames) {
    OrvTimer::MaxEventsPerFrame = 3;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        OrvTimer::In(
            0.0f, [&order, i] { order.push_back(i); }, 0, 0.0f);
    Step(1, 0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // The second frame goes on with 3 and 4 and then wraps to 0. Starting from the front each time
    // would never reach the events past the limit.
    Step(1, 0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(OrvTimerTest, RemovalPassesOverTheNextEvent) {
    std::vector<int> order;
    OrvTimer::MaxEventsPerFrame = 2;
    OrvTimer::In(0.0f, [&] { order.push_back(0); });  // runs once, then leaves the list
    OrvTimer::In(
        0.0f, [&] { order.push_back(1); }, 0, 0.0f);  // shifted into index 0, passed over
    OrvTimer::In(
        0.0f, [&] { order.push_back(2); }, 0, 0.0f);
    // Event 0 leaves index 0, event 1 slides into its place, and the walk goes on at index 1,
    // where event 2 now stands. The limit of two visits ends the frame before the walk comes round
    // to event 1.
    Step(1, 0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
}

TEST_F(OrvTimerTest, CallbackMayDestroyAllAndHandlesStillReadActive) {
    OrvTimer::Handle a;
    OrvTimer::Handle b;
    OrvTimer::In(5.0f, Counter(), &b);
    OrvTimer::In(
        0.0f, [] { OrvTimer::DestroyAll(); }, &a);
    // The callback empties the scheduler while the walk over its events is still going on, so the
    // walk must cope with the events vanishing under it.
    Step(1, 0.1);
    EXPECT_EQ(OrvTimer::EditorGetStats().Created, 0);
    // The handle is not told about the destruction. It goes on reading active, yet its event is no
    // longer visited: ten seconds pass without a run, though it was due after five.
    EXPECT_TRUE(b.Active());
    Step(100, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(OrvTimerTest, CallbackReschedulesThroughItsOwnHandle) {
    OrvTimer::Handle h;
    int runs = 0;
    // Captured by reference, so that the function can pass itself on. It schedules through the
    // handle of the timer being run, and finishing that run must not take the new timer with it.
    // Three delays of 0.5 fill the six steps.
    std::function<void()> again = [&] {
        if (++runs < 3) OrvTimer::In(0.5f, again, &h);
    };
    OrvTimer::In(0.5f, again, &h);
    Step(6, 0.25);
    EXPECT_EQ(runs, 3);
}

TEST_F(OrvTimerTest, HostIsPersistentAndOthersRemoveThemselves) {
    // Starting without a handle is enough to create the host object, which lives in the persistent
    // scene.
    OrvTimer::Start(nullptr);
    engine::SceneObject* host = world->FindObject("Timers");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(&host->scene(), &world->persistentScene());
    // A component on another object marks itself for destruction, so that the host's remains the
    // one in charge.
    auto& stray = world->CreateObject("elsewhere").AddComponent<OrvTimer>();
    EXPECT_TRUE(stray.IsPendingDestroy());
    OrvTimer::Handle stopwatch;
    // Start schedules a timer with a very long delay, so its handle stays active while time
    // passes.
    OrvTimer::Start(&stopwatch);
    Step(4, 0.5);
    EXPECT_TRUE(stopwatch.Active());
    EXPECT_FLOAT_EQ(stopwatch.TimeUntilNextIteration(), 315360000.0f - 2.0f);
}

}  // namespace
