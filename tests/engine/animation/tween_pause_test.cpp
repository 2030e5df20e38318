// Pausing tweens and sequences: they hold where they stand, delays included, and resume from there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/world.h"

namespace engine {
namespace {

namespace tw = engine::tween;

class TweenPauseTest : public ::testing::Test {
  protected:
    // Tween settings live at namespace level, not in the World, so Init({}) puts back the defaults
    // on both sides of each test.
    void SetUp() override { tw::Init({}); }
    void TearDown() override { tw::Init({}); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
    World world;
};

TEST_F(TweenPauseTest, APausedTweenHoldsItsValueAndItsDelayAndResumesFromThere) {
    // -1 lies outside the 0 to 1 range, so any write by the tween would show.
    float v = -1;
    tw::Tween t = tw::Value(0, 1, 0.1f, [&](float x) { v = x; }).SetEase(tw::Ease::Linear).SetDelay(0.04f);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    // Five frames are 0.1 s, longer than the 0.04 s delay, so a delay that kept running would have
    // started the tween.
    Frame(5);
    EXPECT_EQ(v, -1) << "the delay does not run down while paused";
    t.Play();
    EXPECT_FALSE(t.IsPaused());
    Frame(3);  // 0.04 s of delay, then 0.02 s of the tween
    EXPECT_NEAR(v, 0.2f, 1e-5f);
    t.Pause();
    Frame(10);
    EXPECT_NEAR(v, 0.2f, 1e-5f);
    t.Play();
    // 0.02 s was already played, and 4 frames add 0.08 s, which reaches the 0.1 s end exactly. The
    // ten paused frames must count for nothing.
    Frame(4);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPaused()) << "a finished tween is not paused";
}

TEST_F(TweenPauseTest, KillAndCompleteWorkWhilePausedAndADeadTargetIsStillKilled) {
    float a = 0, b = 0;
    int completes = 0;
    tw::Tween killed = tw::Value(0, 1, 1, [&](float x) { a = x; }).OnComplete([&] { ++completes; });
    tw::Tween completed = tw::Value(0, 1, 1, [&](float x) { b = x; }).OnComplete([&] { ++completes; });
    killed.Pause();
    completed.Pause();
    // A plain Kill ends the tween without OnComplete, while Complete writes the end value and
    // fires it. That is why the shared counter stops at 1.
    killed.Kill();
    completed.Complete();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);

    SceneObject& holder = world.CreateObject("Holder");
    int updates = 0;
    tw::Tween orphan = tw::Value(0, 1, 1, [&](float) { ++updates; }).SetTarget(holder);
    orphan.Pause();
    DestroyImmediate(holder);
    // The dead target is noticed during a frame, so one has to run even though the tween is
    // paused.
    Frame();
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenPauseTest, ASequenceHoldsWhenPausedOrAtAPausedLeg) {
    float v = -1;
    tw::Tween first = tw::Value(0, 1, 0.04f, [&](float x) { v = x; }).SetEase(tw::Ease::Linear);
    tw::Tween second = tw::Value(1, 2, 0.04f, [&](float x) { v = x; }).SetEase(tw::Ease::Linear);
    tw::Sequence s = tw::NewSequence();
    s.Append(first).Append(second);
    Frame();
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    s.Pause();
    EXPECT_TRUE(s.IsPaused());
    Frame(5);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    s.Play();
    second.Pause();  // the sequence finishes the first leg, then waits at this one
    // The first frame plays the last 0.02 s of the first leg, and the other two are spent waiting
    // at the second.
    Frame(3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(s.IsActive());
    second.Play();
    // One frame is half of the second leg, giving 1.5. Time spent waiting is not credited to the
    // leg, or it would already be at 2.
    Frame();
    EXPECT_NEAR(v, 1.5f, 1e-5f);
    Frame();
    EXPECT_EQ(v, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine
