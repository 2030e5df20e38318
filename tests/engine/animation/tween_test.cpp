/*
 * Steps a World by hand in small frames and checks what tweens, delayed calls and sequences write,
 * which callbacks they fire, and in which frame. Values are captured through lambdas or read back
 * from transforms and UI components, so most expectations are plain arithmetic on 0.02 s frames.
 * Creating a tween only registers it. Progress comes from World::Step, or at once from Complete
 * and a completing Kill. Tween settings are shared by the whole process, so both fixtures reset
 * them around each test. The second fixture covers incremental loops, where each loop goes on from
 * the end of the one before.
 */
#include "engine/animation/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"

namespace engine {
namespace {

namespace tw = engine::tween;

class TweenTest : public ::testing::Test {
  protected:
    // Some tests call Init with other settings, such as recycle or safeMode. Resetting here and in
    // TearDown keeps those from reaching the next test.
    void SetUp() override { tw::Init({}); }
    void TearDown() override { tw::Init({}); }
    // One frame of 0.02 s: exactly one fixed step at the default fixedDeltaTime.
    void Frame(int n = 1) {
        // Tests convert durations to frame counts on this basis: 0.1 s is 5 frames and 0.3 s is
        // 15.
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
    World world;
};

TEST_F(TweenTest, DefaultsAreFixedTimingAndOutQuad) {
    float v = -1;
    tw::Tween t = tw::Value(0, 1, 1, [&](float x) { v = x; });
    EXPECT_EQ(t.ease(), tw::Ease::OutQuad);
    EXPECT_EQ(t.timing(), tw::Timing::Fixed);
    EXPECT_FALSE(t.ignoreTimeScale());
    EXPECT_EQ(v, -1) << "nothing runs inside the creating call";
    Frame();
    // One frame into a 1 s tween is t = 0.02, where out-quad gives 1 - 0.98 * 0.98 = 0.0396. A
    // linear default would give 0.02 and fail.
    EXPECT_FLOAT_EQ(v, tw::Evaluate(tw::Ease::OutQuad, 0.02f));
}

TEST_F(TweenTest, EaseTable) {
    struct Case {
        tw::Ease ease;
        float t;
        float expected;
    };
    const double pi = 3.14159265358979323846;
    // Each row is worked out by hand from the closed formula. The two OutBounce rows fall in
    // different parabolas: 0.2 gives 0.3025 in the first, 0.5 gives 0.765625 in the second. Both
    // OutElastic rows hit a sine of 0.5, giving 1 + 0.25 * 0.5 = 1.125 and 1 + 0.03125 * 0.5 =
    // 1.015625, so they also pin the overshoot above 1.
    const Case cases[] = {
        {tw::Ease::Linear, 0.25f, 0.25f},
        {tw::Ease::OutQuad, 0.5f, 0.75f},
        {tw::Ease::InQuad, 0.5f, 0.25f},
        {tw::Ease::InOutQuad, 0.25f, 0.125f},
        {tw::Ease::OutCubic, 0.5f, 0.875f},
        {tw::Ease::InSine, 1.0f / 3, static_cast<float>(1 - std::cos(pi / 6))},
        {tw::Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {tw::Ease::OutBounce, 0.5f,
         static_cast<float>(7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75)},
        {tw::Ease::OutElastic, 0.2f,
         static_cast<float>(std::pow(2.0, -2.0) * std::sin((0.2 - 0.075) * 2 * pi / 0.3) + 1)},
        {tw::Ease::OutElastic, 0.5f,
         static_cast<float>(std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * pi / 0.3) + 1)},
    };
    for (const Case& c : cases) EXPECT_NEAR(tw::Evaluate(c.ease, c.t), c.expected, 1e-6) << int(c.ease);
    // Every ease ends exactly, so the last write is the end value itself.
    for (int e = 0; e <= static_cast<int>(tw::Ease::InOutBounce); ++e) {
        // The cast relies on the enumerators running without gaps from 0 to InOutBounce. An ease
        // declared after InOutBounce is not covered by this loop.
        EXPECT_EQ(tw::Evaluate(static_cast<tw::Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(tw::Evaluate(static_cast<tw::Ease>(e), 1), 1.0f) << e;
    }
    // OutBack has to pass 1 before it settles, so Evaluate must not clamp its result.
    EXPECT_GT(tw::Evaluate(tw::Ease::OutBack, 0.7f), 1.0f);
}

// The window opening: 0 -> 1.01 in 0.3 s, -> 0.995 in 0.07 s, -> 1 in 0.03 s, then the callback.
TEST_F(TweenTest, OpeningSequenceStepByStepAtFixedTiming) {
    Transform& t = world.CreateObject("Window").transform();
    t.SetLocalScale({0, 0, 0});
    int opened = 0;
    tw::Sequence s = tw::NewSequence();
    s.Append(tw::Scale(t, 1.01f, 0.3f))
        .Append(tw::Scale(t, 0.995f, 0.07f))
        .Append(tw::Scale(t, 1.0f, 0.03f))
        .AppendCallback([&] { ++opened; });
    // The callback counts as a leg of its own, next to the three scales.
    EXPECT_EQ(s.legCount(), 4);
    std::vector<float> x;
    // 20 steps make 0.4 s, the sum of the three legs. The second leg ends at 0.37 s, between steps
    // 18 and 19, so step 19 must pass its spare 0.01 s on to the third leg. If that were dropped,
    // the third leg would need a 21st step and the sequence would still be active after the loop.
    for (int step = 1; step <= 20; ++step) {
        Frame();
        x.push_back(t.localScale().x);
        if (step < 20) {
            EXPECT_TRUE(s.IsActive()) << step;
        }
    }
    // x[14] holds the value after step 15, at 0.3 s. The comparison is exact because a leg's last
    // write is its end value, not an interpolated one.
    EXPECT_EQ(x[14], 1.01f) << "exactly 1.01 after the 15th step";
    EXPECT_LT(x[15], 1.01f);
    EXPECT_GT(x[15], 0.995f);
    EXPECT_EQ(x[19], 1.0f);
    // The callback takes no time, so it fires in the same step that ends the last scale.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(s.IsActive());
    // Out-quad on the first leg.
    EXPECT_NEAR(x[0], 1.01f * tw::Evaluate(tw::Ease::OutQuad, 1.0f / 15), 1e-6);
    EXPECT_EQ(opened, 1);
    // Further frames must not run the finished sequence's callback again.
    Frame(5);
    EXPECT_EQ(opened, 1);
}

TEST_F(TweenTest, FifteenFixedStepsCompleteAPointThreeSecondTween) {
    int done = 0;
    tw::Value(0, 1, 0.3f, [](float) {}).OnComplete([&] { ++done; });
    // 14 steps are 0.28 s and the 15th reaches 0.3 s. Neither 0.02 nor 0.3f is exact in binary, so
    // the end test has to absorb the rounding or completion would slip to a 16th step.
    Frame(14);
    EXPECT_EQ(done, 0);
    Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ExactEndValueThenOnUpdateThenOnComplete) {
    std::vector<std::string> log;
    float v = 0;
    // The frames land at 0.02, 0.04 and 0.06 s, so the setter gets about 0.34, then 0.58, then
    // exactly 0.7. The overshoot of 0.01 s must not carry the value past the end.
    tw::Value(0.1f, 0.7f, 0.05f,
              [&](float x) {
                  v = x;
                  log.push_back("set " + std::to_string(x));
              })
        .SetEase(tw::Ease::Linear)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnComplete([&] { log.push_back("complete " + std::to_string(v)); });
    Frame(3);  // 0.06 s passes the 0.05 s end
    // Stops the test here if entries are missing, since the checks below index back from the end
    // of the log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "start");
    EXPECT_EQ(v, 0.7f);
    EXPECT_EQ(log[log.size() - 3], "set " + std::to_string(0.7f));
    EXPECT_EQ(log[log.size() - 2], "update");
    EXPECT_EQ(log.back(), "complete " + std::to_string(0.7f));
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("start")), 1);
}

// A zero duration must give neither a division by zero nor a callback before the caller has the
// handle. The end value and OnComplete arrive together in the first frame.
TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstAdvanceNotInsideTheCall) {
    int done = 0;
    float v = 0;
    tw::Tween t = tw::Value(0, 5, 0, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(t.IsActive());
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueIntRoundsHalfToEvenAndEndsExactly) {
    std::vector<int> seen;
    tw::ValueInt(0, 1000, 0.1f, [&](int v) { seen.push_back(v); }).SetEase(tw::Ease::Linear);
    Frame(5);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), 1000);
    // 0.02 of 0.1 s is a fifth of the way, so about 200. The tolerance of 1 allows for float time
    // landing just beside it.
    EXPECT_NEAR(seen[0], 200, 1);
    // 2.5 rounds to 2 and 3.5 to 4.
    std::vector<int> halves;
    // The first frame is exactly halfway, at 2.5. Rounding half away from zero would give 3 here.
    tw::ValueInt(0, 5, 0.04f, [&](int v) { halves.push_back(v); }).SetEase(tw::Ease::Linear);
    Frame(2);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0], 2);
    EXPECT_EQ(halves[1], 5);
}

TEST_F(TweenTest, UnscaledDelayedCallRunsAtTimeScaleZero) {
    // With the time scale at 0, only unscaled time moves on, by 0.02 s a frame.
    world.time().SetTimeScale(0);
    int fired = 0;
    // A delayed call ignores the time scale by default, unlike a Value tween. The trailing false
    // on the second call below turns that off.
    tw::DelayedCall(0.1f, [&] { ++fired; });
    int scaled = 0;
    tw::DelayedCall(
        0.1f, [&] { ++scaled; }, false);
    // Four frames are 0.08 s, just short of the 0.1 s delay. The fifth reaches it.
    Frame(4);
    EXPECT_EQ(fired, 0);
    Frame();
    EXPECT_EQ(fired, 1) << "fires in the advance that reaches the delay";
    Frame(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scaled, 0) << "a scaled one waits for time";
}

TEST_F(TweenTest, DelayedCallOfZeroFiresAtFirstAdvanceAndIsKillable) {
    int a = 0, b = 0;
    tw::DelayedCall(0, [&] { ++a; });
    tw::Tween killed = tw::DelayedCall(0.02f, [&] { ++b; });
    EXPECT_EQ(a, 0);
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    // Three frames go well past the 0.02 s delay, so b staying at 0 is due to the Kill and not to
    // a lack of time.
    Frame(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    int c = 0;
    tw::Tween completed = tw::DelayedCall(5, [&] { ++c; });
    // Complete runs the callback at once, with nearly all of the 5 s still to go and no frame in
    // between. The handle is then dead, so the two calls after it must not run the callback again.
    completed.Complete();
    EXPECT_EQ(c, 1);
    completed.Complete();
    completed.Kill(true);
    EXPECT_EQ(c, 1) << "Complete on an ended handle does nothing";
}

TEST_F(TweenTest, TimingModes) {
    float normal = 0, late = 0, fixed = 0, unscaledFixed = 0;
    // All four run linearly from 0 to 1 over 10 s, so each value is simply the elapsed seconds
    // divided by 10.
    tw::Value(0, 1, 10, [&](float v) { normal = v; }).SetEase(tw::Ease::Linear).SetUpdate(tw::Timing::Normal);
    tw::Value(0, 1, 10, [&](float v) { late = v; }).SetEase(tw::Ease::Linear).SetUpdate(tw::Timing::Late);
    tw::Value(0, 1, 10, [&](float v) { fixed = v; }).SetEase(tw::Ease::Linear);
    tw::Value(0, 1, 10, [&](float v) { unscaledFixed = v; }).SetEase(tw::Ease::Linear).SetUpdate(true);
    world.time().SetTimeScale(0.5f);
    // Normal and Late see 0.05 s and reach 0.005. The fixed tween sees two whole steps of 0.02 s,
    // so 0.004, with 0.01 s left over. The unscaled one sees the full 0.1 s and reaches 0.01.
    world.Step(0.1);  // scaled 0.05: two fixed steps
    EXPECT_NEAR(normal, 0.005f, 1e-6);
    EXPECT_NEAR(late, 0.005f, 1e-6);
    EXPECT_NEAR(fixed, 0.004f, 1e-6);
    EXPECT_NEAR(unscaledFixed, 0.01f, 1e-6);
    world.time().SetTimeScale(0);
    // At time scale 0 the scaled tweens hold their values, while the unscaled one gains another
    // 0.01.
    world.Step(0.1);
    EXPECT_NEAR(normal, 0.005f, 1e-6);
    EXPECT_NEAR(fixed, 0.004f, 1e-6);
    EXPECT_NEAR(unscaledFixed, 0.02f, 1e-6);
}

TEST_F(TweenTest, TweenMadeInsideAPassWaitsForTheNextPass) {
    float inner = -1;
    tw::Tween innerHandle;
    tw::Value(0, 1, 0, [](float) {}).SetUpdate(tw::Timing::Normal).OnComplete([&] {
        // The inner tween has zero duration, so it would finish at once if the running pass picked
        // it up. inner still being -1 after the first step shows that it did not.
        innerHandle = tw::Value(0, 1, 0, [&](float v) { inner = v; }).SetUpdate(tw::Timing::Normal);
    });
    world.Step(0.02);
    EXPECT_EQ(inner, -1);
    EXPECT_TRUE(innerHandle.IsActive());
    world.Step(0.02);
    EXPECT_EQ(inner, 1);
}

TEST_F(TweenTest, MoveReadsStartAfterDelayAndRelativeMoveAddsToIt) {
    Transform& t = world.CreateObject("Label").transform();
    t.SetLocalPosition({1, 2, 3});
    // The relative end is the start plus 10, and the start is read when the delay runs out.
    // Reading it at creation would use y = 2 and end at 12 instead of 15.
    tw::LocalMoveY(t, 10, 0.04f).SetRelative(true).SetDelay(0.02f).SetEase(tw::Ease::Linear);
    t.SetLocalPosition({1, 5, 3});  // moved before the delay ends: the start is read after it
    // This frame only uses up the 0.02 s delay. The next two play the 0.04 s move: y = 5 + 10 *
    // 0.5 = 10, then 15.
    Frame();
    EXPECT_EQ(t.localPosition(), Vector3(1, 5, 3));
    Frame();
    EXPECT_NEAR(t.localPosition().y, 10, 1e-5);
    Frame();
    EXPECT_EQ(t.localPosition().y, 15);
    // LocalMoveY drives y alone, so x keeps the value set before.
    EXPECT_EQ(t.localPosition().x, 1);
}

TEST_F(TweenTest, RotateTakesTheShortestArc) {
    Transform& t = world.CreateObject("Dial").transform();
    t.SetLocalRotation(Quaternion::Euler(0, 350, 0));
    // From 350 to 10 degrees the short way is 20 degrees forward through 0, so halfway is 0.
    // Interpolating the raw angles would pass through 180 instead.
    tw::LocalRotate(t, Vector3(0, 10, 0), 0.04f).SetEase(tw::Ease::Linear);
    Frame();
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 0)), 0, 0.05f);
    Frame();
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 10, 0)), 0, 1e-3);
}

TEST_F(TweenTest, CustomCurveEaseIsFollowedUnclamped) {
    // The middle key lies above 1 on purpose. Halfway through, the tween should write 2 * 1.5 = 3,
    // beyond its own end value of 2.
    Curve curve({Keyframe(0, 0), Keyframe(0.5f, 1.5f), Keyframe(1, 1)});
    std::vector<float> seen;
    tw::Value(0, 2, 0.04f, [&](float v) { seen.push_back(v); }).SetEase(curve);
    Frame(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 2 * curve.Evaluate(0.5f), 1e-5);
    EXPECT_GT(seen[0], 2.0f) << "not clamped";
    EXPECT_EQ(seen[1], 2.0f);
    std::vector<float> flat;
    tw::Value(0, 1, 0.04f, [&](float v) { flat.push_back(v); }).SetEase(tw::Ease::Custom, Curve());
    Frame();
    EXPECT_NEAR(flat.at(0), 0.5f, 1e-6) << "an empty curve acts as linear";
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    std::vector<float> restart, yoyo;
    int completes = 0;
    // Each loop is two frames, so Restart writes 0.5, 1, 0.5, 1 and Yoyo writes 0.5, 1, 0.5, 0.
    // OnComplete fires once after the last loop, not once per loop.
    tw::Value(0, 1, 0.04f, [&](float v) { restart.push_back(v); })
        .SetEase(tw::Ease::Linear)
        .SetLoops(2, tw::LoopType::Restart)
        .OnComplete([&] { ++completes; });
    tw::Value(0, 1, 0.04f, [&](float v) { yoyo.push_back(v); })
        .SetEase(tw::Ease::Linear)
        .SetLoops(2, tw::LoopType::Yoyo);
    // The fifth frame is one more than the two loops need. The sizes of 4 below show that nothing
    // is written after the end.
    Frame(5);
    EXPECT_EQ(completes, 1);
    ASSERT_EQ(restart.size(), 4u);
    EXPECT_NEAR(restart[2], 0.5f, 1e-5);
    EXPECT_EQ(restart[3], 1.0f);
    ASSERT_EQ(yoyo.size(), 4u);
    EXPECT_NEAR(yoyo[2], 0.5f, 1e-5);
    EXPECT_EQ(yoyo[3], 0.0f);
    int forever = 0;
    // One loop lasts exactly one frame, so 50 frames give 50 updates, and a count of -1 never
    // completes.
    tw::Tween endless = tw::Value(0, 1, 0.02f, [&](float) { ++forever; }).SetLoops(-1);
    Frame(50);
    EXPECT_EQ(forever, 50);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, KillByTargetCountsAndSparesOthers) {
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    int completes = 0;
    tw::Move(a.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completes; });
    tw::Scale(a.transform(), 2, 1);
    tw::Value(0, 1, 1, [](float) {}).SetTarget(a);
    tw::Tween other = tw::Move(b.transform(), {1, 0, 0}, 1);
    // Targets match by identity: killing by transform finds the Move and the Scale, but not the
    // Value bound to the object itself. That one is left for Kill(a, true).
    EXPECT_EQ(tw::Kill(a.transform()), 2);
    EXPECT_EQ(tw::Kill(a, true), 1);
    EXPECT_EQ(tw::Kill(a.transform()), 0);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tw::ActiveCount(), 1);
    // Completing on Kill writes the end value first, so b jumps to (1, 0, 0) without a frame.
    EXPECT_EQ(tw::Kill(b.transform(), true), 1);
    EXPECT_EQ(b.transform().localPosition(), Vector3(1, 0, 0)) << "killed completing";
}

TEST_F(TweenTest, KillAllFromInsideACallback) {
    int later = 0, completes = 0;
    tw::Tween first = tw::Value(0, 1, 0.02f, [](float) {}).OnComplete([&] {
        ++completes;
        // The three are second, delayed and seq. The tween whose callback is running no longer
        // counts, and the sequence's leg is not counted apart from its sequence.
        EXPECT_EQ(tw::KillAll(), 3);
        tw::DelayedCall(0, [&] { ++later; });  // made after KillAll: lives
    });
    // It would end in the same pass as first. Only the KillAll made during that pass keeps its
    // OnComplete from running.
    tw::Tween second = tw::Value(0, 1, 0.02f, [](float) {}).OnComplete([&] { ++completes; });
    tw::Tween delayed = tw::DelayedCall(0, [&] { ++later; });
    tw::Sequence seq = tw::NewSequence();
    seq.Append(tw::Value(0, 1, 5, [](float) {}));
    Frame();
    EXPECT_EQ(completes, 1) << "the pass skips what was killed";
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(later, 1) << "made in the fixed pass, run in the frame pass that follows; the killed one never";
    Frame();
    EXPECT_EQ(later, 1);
}

TEST_F(TweenTest, CompleteFiresStartWritesEndAndCallbacks) {
    Transform& t = world.CreateObject("T").transform();
    std::vector<std::string> log;
    tw::Tween tween = tw::LocalMove(t, {3, 0, 0}, 1)
                          .OnStart([&] { log.push_back("start"); })
                          .OnUpdate([&] { log.push_back("update " + std::to_string(t.localPosition().x)); })
                          .OnComplete([&] { log.push_back("complete"); });
    tween.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update " + std::to_string(3.0f), "complete"}));
    EXPECT_FALSE(tween.IsActive());
    // A completing Kill on an ended handle must not fire the callbacks a second time.
    tween.Kill(true);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, CallbackExceptionIsLoggedAndTweenGoesOn) {
    int updates = 0, completes = 0;
    tw::Value(0, 1, 0.04f, [](float) {})
        .OnUpdate([&] {
            ++updates;
            // The second throw comes in the very frame that ends the tween, so OnComplete still
            // has to run after a failed OnUpdate.
            throw std::runtime_error("boom");
        })
        .OnComplete([&] { ++completes; });
    Frame(2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(world.console().Contains(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, AppendRefusesAStartedTween) {
    tw::Tween started = tw::Value(0, 1, 1, [](float) {});
    // One frame is enough to start the tween, and a started tween can no longer become a leg.
    Frame();
    tw::Sequence s = tw::NewSequence();
    s.Append(started);
    EXPECT_EQ(s.legCount(), 0);
    EXPECT_TRUE(world.console().Contains(LogLevel::Error, "Append"));
    tw::Tween fresh = tw::Value(0, 1, 1, [](float) {});
    s.Append(fresh);
    tw::Sequence other = tw::NewSequence();
    // fresh already belongs to s. A tween has at most one sequence, so the second Append is
    // refused and s keeps its leg.
    other.Append(fresh);
    EXPECT_EQ(s.legCount(), 1);
    EXPECT_EQ(other.legCount(), 0);
}

TEST_F(TweenTest, SequenceLegsKeepTheirDelaysAndTheSequenceTiming) {
    std::vector<std::string> log;
    tw::Sequence s = tw::NewSequence();
    s.Append(tw::Value(0, 1, 0.02f, [](float) {}).SetDelay(0.02f).OnStart([&] { log.push_back("leg"); }));
    s.AppendCallback([&] { log.push_back("callback"); });
    // The leg was made with the default scaled timing. It moves at time scale 0 only because the
    // sequence's own unscaled setting drives its legs.
    s.SetUpdate(tw::Timing::Normal, true);
    world.time().SetTimeScale(0);
    // Steps of 0.01 s: the delay ends at 0.02 s and the leg at 0.04 s, and the callback follows in
    // that same fourth step.
    world.Step(0.01);
    EXPECT_TRUE(log.empty());
    world.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"leg"})) << "starts in the advance that ends its delay";
    world.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"leg"}));
    world.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"leg", "callback"}));
    EXPECT_FALSE(s.IsActive());
}

// A tween must never write through a dead transform, safe mode or not.
TEST_F(TweenTest, DestroyedTargetKillsTweenSilently) {
    // With safe mode off, the check for a dead target must still happen.
    tw::Init({.recycle = false, .safeMode = false});
    SceneObject& obj = world.CreateObject("Doomed");
    int updates = 0, completes = 0;
    tw::Tween move =
        tw::Move(obj.transform(), {5, 5, 5}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    tw::Sequence seq = tw::NewSequence();
    // Here the dead target belongs to a leg. The whole sequence has to end with it, without firing
    // its own OnComplete.
    seq.Append(tw::Scale(obj.transform(), 3, 1)).OnComplete([&] { ++completes; });
    tw::Tween value = tw::Value(0, 1, 1, [&](float) { ++updates; }).SetTarget(obj);
    Frame(2);
    const int before = updates;
    // Destroy is deferred, so the tweens still update during the next frame. Only the frames after
    // it must leave the counter alone.
    Destroy(obj);
    Frame();  // pending: still reads alive, then swept at the frame's end
    const int duringPending = updates;
    EXPECT_GT(duringPending, before);
    Frame(5);
    EXPECT_EQ(updates, duringPending);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(value.IsActive());
    move.Complete();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, CompleteOnADeadTargetKillsSilently) {
    SceneObject& obj = world.CreateObject("Gone");
    int completes = 0;
    tw::Tween t = tw::Scale(obj.transform(), 2, 1).OnComplete([&] { ++completes; });
    DestroyImmediate(obj);
    // No frame runs between the destruction and this call, so Complete itself has to check the
    // target before it writes or calls back.
    t.Complete();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, HandlesAreNeverReused) {
    // Even with recycling on, a new tween must get a new id. Otherwise the old handle a would
    // report as active and act on b.
    tw::Init({.recycle = true});
    tw::Tween a = tw::Value(0, 1, 0, [](float) {});
    Frame();
    tw::Tween b = tw::Value(0, 1, 0, [](float) {});
    EXPECT_NE(a.id(), b.id());
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_TRUE(tw::CurrentSettings().recycle);
}

TEST_F(TweenTest, SizeDeltaAndFadesDriveTheUiRecords) {
    SceneObject& panel = world.CreateObject("Panel");
    auto& rect = panel.AddComponent<RectTransform>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<Image>();
    rect.SetSizeDelta({100, 50});
    group.alpha = 0;
    image.SetColor(Color(1, 0, 0, 1));
    tw::SizeDelta(rect, {200, 80}, 0.04f).SetEase(tw::Ease::OutElastic);
    tw::Fade(group, 1, 0.04f).SetEase(tw::Ease::OutBounce);
    tw::Fade(image, 0.5f, 0.04f).SetEase(tw::Ease::Linear);
    Frame();
    // Halfway, out-elastic is at 1.015625, so the width is about 201.56, beyond its end of 200.
    // The size must not be clamped on the way.
    EXPECT_NEAR(rect.sizeDelta().x, 100 + 100 * tw::Evaluate(tw::Ease::OutElastic, 0.5f), 1e-3);
    EXPECT_NEAR(group.alpha, tw::Evaluate(tw::Ease::OutBounce, 0.5f), 1e-6);
    EXPECT_NEAR(image.color().a, 0.75f, 1e-6);
    // Fading an image changes its alpha only, so the red set above stays.
    EXPECT_EQ(image.color().r, 1);
    Frame();
    EXPECT_EQ(rect.sizeDelta(), Vector2(200, 80));
    EXPECT_EQ(group.alpha, 1);
    EXPECT_EQ(image.color().a, 0.5f);
    tw::Tween t = tw::Fade(group, 0, 1);
    EXPECT_EQ(t.target().Get(), &group);
    // The target is the component, not its object. Only the new fade counts, as the earlier one on
    // this group has already finished.
    EXPECT_EQ(tw::Kill(group), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class IncrementalLoopTest : public ::testing::Test {
  protected:
    void SetUp() override { tween::Init({}); }
    void TearDown() override { tween::Init({}); }
    // The tests below count loops in these 0.02 s frames: a 0.1 s loop is 5 frames and a 1 s loop
    // is 50.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
    World world;
};

TEST_F(IncrementalLoopTest, ValueLoopsAddTheirSpanWithoutDrift) {
    float v = 0;
    tween::Value(2, 5, 0.1f, [&](float x) { v = x; })
        .SetEase(tween::Ease::Linear)
        .SetLoops(-1, tween::LoopType::Incremental);
    Frames(5);  // the end of loop 0
    EXPECT_FLOAT_EQ(v, 5.0f);
    Frames(2);  // 0.04 into loop 1
    EXPECT_NEAR(v, 5.0f + 3.0f * 0.4f, 1e-4);
    // 5 + 2 + 4988 = 4995 frames, which is 999 whole loops. Loops count from 0, so this is the end
    // of loop 998, at 2 + 3 * 999 = 2999.
    Frames(5 * 998 - 2);  // the end of loop 998 of an endless tween
    EXPECT_NEAR(v, 2.0f + 3.0f * 999, 1e-2) << "computed from the loop index, never accumulated";
}

TEST_F(IncrementalLoopTest, RotationTurnsOnBySameStepAndCompleteEndsTheCurrentLoop) {
    SceneObject& ring = world.CreateObject("ring");
    tween::Tween t = tween::LocalRotate(ring.transform(), Vector3(0, 0, -30), 1)
                         .SetEase(tween::Ease::Linear)
                         .SetLoops(-1, tween::LoopType::Incremental);
    Frames(50 * 9 + 25);  // 9.5 s: loop 9 half done
    const Quaternion expected = Quaternion::AngleAxis(-30.0f * 9.5f, Vector3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(ring.transform().localRotation(), expected)), 1.0, 1e-5);
    // An endless tween has no final end, so Complete goes to the end of the loop it is in. Loop 9
    // ends after ten turns of -30 degrees, at -300.
    t.Complete();
    const Quaternion end = Quaternion::AngleAxis(-300.0f, Vector3(0, 0, 1));
    EXPECT_NEAR(std::abs(Quaternion::Dot(ring.transform().localRotation(), end)), 1.0, 1e-5);

    SceneObject& mover = world.CreateObject("mover");
    tween::LocalMove(mover.transform(), Vector3(1, 0, 0), 0.1f)
        .SetEase(tween::Ease::Linear)
        .SetLoops(3, tween::LoopType::Incremental);
    // Three loops of 5 frames each add 1 to x, ending at 3. The five spare frames must not move it
    // on.
    Frames(20);
    EXPECT_NEAR(mover.transform().localPosition().x, 3.0f, 1e-5);
}

}  // namespace
}  // namespace engine
