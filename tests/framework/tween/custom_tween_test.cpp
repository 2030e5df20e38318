/*
 * Drives CustomTween frame by frame through TweenFixture and checks how tweens are stored,
 * stepped, completed and removed. A started tween takes a slot in the update, fixed or late list
 * and its activeId holds that slot's index. A kill marks it, the end of a pass empties its slot,
 * and the next pass closes the gaps. Init must come before any tween starts, and the lists are
 * static, so slots and counts can be checked directly. A default step is 0.02 s, from which the
 * expected values follow.
 */
#include "framework/tween/custom_tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/tween/core_extensions.h"
#include "framework/tween/tween_extensions.h"
#include "tests/framework/tween/tween_fixture.h"

namespace {

using Lum::CustomTween;
using Lum::TweenCase;
using Lum::TweenType;

class CustomTweenTest : public TweenFixture {
  protected:
    // A float tween that records its last value; long enough not to finish by default.
    std::shared_ptr<TweenCase> Float(float& out, float time = 100.0f, TweenType list = TweenType::Update,
                                     float delay = 0.0f, bool unscaled = false) {
        return CustomTween::DoFloat(
            0.0f, 1.0f, time, [&out](float v) { out = v; }, delay, unscaled, list);
    }
};

TEST_F(CustomTweenTest, KilledTweensLeaveTheListAndTheRestCloseUpInOrder) {
    Init();
    std::vector<float> values(8, -1.0f);
    std::vector<std::shared_ptr<TweenCase>> tweens;
    for (int i = 0; i < 8; ++i) tweens.push_back(Float(values[i]));
    // Two separate gaps, one of them two slots wide, make the compaction move tweens by different
    // distances: 3 and 4 by one slot, 7 by three.
    for (int i : {2, 5, 6}) tweens[i]->Kill();
    Step();
    // Skipped in that step, removed at its end; the holes stay until the next compaction.
    for (int i : {2, 5, 6}) {
        EXPECT_EQ(values[i], -1.0f);
        EXPECT_EQ(tweens[i]->activeId, -1);
        EXPECT_EQ(UpdateList().tweens[i], nullptr);
    }
    EXPECT_EQ(UpdateList().tweensCount, 5);
    EXPECT_TRUE(UpdateList().requiresActiveReorganization);
    // The lowest emptied slot is remembered, since the tweens below it need not move.
    EXPECT_EQ(UpdateList().reorganizeFromID, 2);
    Step();
    const int kept[] = {0, 1, 3, 4, 7};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(UpdateList().tweens[slot], tweens[kept[slot]]) << slot;
        EXPECT_EQ(tweens[kept[slot]]->activeId, slot);
    }
    for (int slot = 5; slot < 8; ++slot) EXPECT_EQ(UpdateList().tweens[slot], nullptr);
    EXPECT_EQ(UpdateList().maxActiveLookupID, 4);
    // -1 means that no gap is waiting to be closed.
    EXPECT_EQ(UpdateList().reorganizeFromID, -1);
    EXPECT_FALSE(UpdateList().requiresActiveReorganization);
}

TEST_F(CustomTweenTest, FullListGrowsByFiftyWithOneWarningPerGrowth) {
    Init(50, 50, 50);
    float sink = 0;
    for (int i = 0; i < 50; ++i) Float(sink);
    EXPECT_EQ(console().Count(engine::LogLevel::Warning), 0u);
    // The list is exactly full at 50, so this start has to grow it to 100 slots. The first 50 must
    // cause no warning.
    Float(sink);
    EXPECT_EQ(UpdateList().tweens.size(), 100u);
    EXPECT_EQ(UpdateList().tweensCount, 51);
    ASSERT_EQ(console().Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(console().Lines(engine::LogLevel::Warning)[0].text,
              "[CustomTween]: The amount of the tweens (update) was adjusted. Current size - 100. Change the "
              "default amount to prevent performance leak!");
    Float(sink, 1.0f, TweenType::LateUpdate);
    // The fixed list has its own 50 slots and grows on its own 51st tween, with its own label in
    // the message.
    for (int i = 0; i < 51; ++i) Float(sink, 1.0f, TweenType::FixedUpdate);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "(fixed) was adjusted. Current size - 100."));
}

TEST_F(CustomTweenTest, OnlyTheUpdateListHonoursTheDelay) {
    Init();
    float updateValue = -1, fixedValue = -1;
    Float(updateValue, 1.0f, TweenType::Update, 0.05f);
    Float(fixedValue, 1.0f, TweenType::FixedUpdate, 0.05f);
    // The waits add up to 0.02, 0.04 and 0.06, and the third passes 0.05. That step still does not
    // call the setter.
    Step(3);  // 0.06 s of waiting in the update list: the delay has just run out
    EXPECT_EQ(updateValue, -1.0f);
    EXPECT_GT(fixedValue, 0.0f);
    Step();
    // The 0.01 s by which the wait overran the delay is not carried over, otherwise this would be
    // 0.03.
    EXPECT_NEAR(updateValue, 0.02f, 1e-5f);
}

TEST_F(CustomTweenTest, TimeScaleZeroHoldsScaledTweensOnly) {
    Init();
    float scaled = -1, unscaled = -1, fixedUnscaled = -1;
    Float(scaled, 1.0f);
    Float(unscaled, 1.0f, TweenType::Update, 0.0f, true);
    Float(fixedUnscaled, 1.0f, TweenType::FixedUpdate, 0.0f, true);
    engine::Time().SetTimeScale(0.0f);
    Step(5);
    // Still -1, so at scale 0 the setter is not even called with the start value.
    EXPECT_EQ(scaled, -1.0f);
    EXPECT_NEAR(unscaled, 0.1f, 1e-5f);
    // Being unscaled does not help here, because the fixed list moves with physics steps.
    EXPECT_EQ(fixedUnscaled, -1.0f);  // no physics steps at scale 0
    engine::Time().SetTimeScale(1.0f);
    Step();
    EXPECT_NEAR(scaled, 0.02f, 1e-5f);
}

TEST_F(CustomTweenTest, NextFrameOffsets) {
    Init();
    int fired[3] = {0, 0, 0};
    for (int offset = 0; offset < 3; ++offset)
        CustomTween::NextFrame([&fired, offset] { ++fired[offset]; }, offset);
    Step();
    // Offsets 0 and 1 both fire in the first step; an offset of 2 is the first that waits longer.
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 0);
    Step(3);
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 1);
    // 3 is outside the three list types, so no tween is made and the caller gets null.
    EXPECT_EQ(CustomTween::NextFrame([] {}, 1, false, static_cast<TweenType>(3)), nullptr);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(CustomTweenTest, TweenStartedByACallbackIsSteppedInTheSamePass) {
    Init();
    float follower = -1;
    // The delay ends within the first step. The follower takes a later slot, and the running pass
    // still reaches it, so it has already moved by 0.02 of its one second.
    CustomTween::DelayedCall(0.01f, [&] { Float(follower, 1.0f); });
    Step();
    EXPECT_NEAR(follower, 0.02f, 1e-5f);
}

TEST_F(CustomTweenTest, DelayedCallAtOrBelowZeroCallsAtOnce) {
    Init();
    int calls = 0;
    // There is no tween to return when the callback runs inside the call, so callers must expect
    // null for delays of zero or less.
    EXPECT_EQ(CustomTween::DelayedCall(0.0f, [&] { ++calls; }), nullptr);
    EXPECT_EQ(CustomTween::DelayedCall(-1.0f, [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(CustomTweenTest, CompletionAppliesTheEndThenCallbacksThenKills) {
    Init();
    std::vector<std::string> order;
    float value = -1;
    auto tween = CustomTween::DoFloat(0, 1, 0.03f, [&](float v) {
        value = v;
        if (v == 1.0f) order.push_back("end value");
    });
    // The callback captures the local pointer by reference. Capturing it by value would make the
    // tween own itself through its own callback.
    tween->OnComplete(
        [&] { order.push_back(tween->isActive ? "callback while active" : "callback after kill"); });
    Step();
    EXPECT_TRUE(order.empty());
    Step();
    // The second step reaches 0.04 of 0.03 s. The setter gets 1 from the normal step and again
    // when completion applies the end value, so setters must tolerate the repeat. The kill comes
    // last, so callbacks still see an active tween.
    EXPECT_EQ(order, (std::vector<std::string>{"end value", "end value", "callback while active"}));
    EXPECT_FALSE(tween->isActive);
    EXPECT_EQ(tween->activeId, -1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(CustomTweenTest, CollectionCompletesOnceAndAKilledMemberBlocksIt) {
    Init();
    float sink = 0;
    int completions = 0;
    // Tweens started between Begin and End join the group without being passed to it, so the pair
    // must enclose just the intended starts.
    auto group = CustomTween::BeginTweenCaseCollection();
    Float(sink, 0.02f);
    Float(sink, 0.04f);
    Float(sink, 0.06f);
    CustomTween::EndTweenCaseCollection();
    group->OnComplete([&] { ++completions; });
    Float(sink, 0.02f);  // after the end: not a member
    EXPECT_EQ(group->tweensCount, 3);
    // After 0.04 s the 0.06 s member is still running, so the group cannot be complete yet.
    Step(2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(group->IsComplete());
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(group->IsComplete());

    int blocked = 0;
    auto second = CustomTween::BeginTweenCaseCollection();
    Float(sink, 0.02f);
    auto killed = Float(sink, 0.04f);
    CustomTween::EndTweenCaseCollection();
    second->OnComplete([&] { ++blocked; });
    killed->Kill();
    Step(5);
    // A killed member never counts as completed, so the group stays at 1 of 2 and its callback
    // does not run. Code that kills members must not wait for the group.
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(second->completedTweensCount, 1);
}

TEST_F(CustomTweenTest, CompleteOnAPausedTweenFinishesItInItsNextStep) {
    Init();
    float value = -1;
    auto tween = Float(value, 10.0f);
    tween->Pause();
    Step();
    EXPECT_EQ(value, -1.0f);
    tween->Complete();
    EXPECT_FALSE(tween->isPaused);
    // Complete lifts the pause but does not finish the tween on the spot: the end value and the
    // kill wait for the next step.
    EXPECT_TRUE(tween->isActive);
    Step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween->isActive);
}

TEST_F(CustomTweenTest, CompleteOnADelayedTweenSkipsTheRestOfItsDelay) {
    Init();
    std::vector<std::string> order;
    auto tween = CustomTween::DoFloat(0, 1, 10.0f, [&](float v) { order.push_back(std::to_string(v)); }, 5.0f);
    tween->OnComplete([&] { order.push_back(tween->isActive ? "callback" : "callback after kill"); });
    Step();
    EXPECT_TRUE(order.empty());  // still waiting its delay
    // Nearly all of the 5 s delay is left here, and the next step must neither wait for it nor run
    // the 10 s duration.
    tween->Complete();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"1.000000", "1.000000", "callback"}));  // Invoke, end, callback
    EXPECT_FALSE(tween->isActive);
    Step();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(CustomTweenTest, ConditionWaitEndsWhenItsCallbackCompletesIt) {
    Init();
    int calls = 0;
    bool done = false;
    auto wait = CustomTween::DoWaitForCondition([&](TweenCase& self) {
        if (++calls == 3) self.Complete();
    });
    wait->OnComplete([&] { done = true; });
    // The duration is the largest finite float, so time does not end the wait in practice; the
    // callback has to call Complete.
    EXPECT_EQ(wait->duration, 3.4028235e38f);
    Step(2);
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);  // completed at the end of the step whose Invoke called Complete
    Step();
    EXPECT_EQ(calls, 3);
}

TEST_F(CustomTweenTest, TweensStartedBeforeInitAreRefused) {
    float value = -1;
    auto tween = Float(value);
    // A refused tween gets no slot and is not queued either, so the later Init does not bring it
    // to life.
    EXPECT_EQ(tween->activeId, -1);
    EXPECT_FALSE(tween->isActive);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "[CustomTween]: Init must run"));
    Init();
    Step();
    EXPECT_EQ(value, -1.0f);
}

TEST_F(CustomTweenTest, InitCreatesTheComponentAndStoresSystemLogs) {
    // Three different sizes, so that two swapped arguments would be noticed: update, fixed, late.
    CustomTween::Init(7, 3, 2, true);
    EXPECT_TRUE(CustomTween::IsInitialised());
    EXPECT_EQ(CustomTween::UpdateTweens().size(), 7u);
    EXPECT_EQ(CustomTween::FixedTweens().size(), 3u);
    EXPECT_EQ(CustomTween::LateTweens().size(), 2u);
    ASSERT_NE(CustomTween::Instance(), nullptr);
    EXPECT_TRUE(CustomTween::Instance()->systemLogs);
    Step(2);
    EXPECT_EQ(CustomTween::UpdateFramesCount(), 2);
    EXPECT_EQ(CustomTween::LateUpdateFramesCount(), 2);
}

// Mended faults.

TEST_F(CustomTweenTest, KillOfANeverStartedTweenLeavesTheListAlone) {
    Init();
    float a = -1, b = -1;
    Float(a);
    // Built directly, without the Do call that would start it, so it never gets a slot. Its Kill
    // must not disturb the count or the tween in slot 0.
    auto loose = std::make_shared<Lum::TweenCaseFloat>(0.0f, 1.0f, [&b](float v) { b = v; });
    loose->Kill();
    Step(2);
    EXPECT_EQ(UpdateList().tweensCount, 1);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, -1.0f);
}

TEST_F(CustomTweenTest, ATweenStartedTwiceTakesOneSlot) {
    Init();
    float value = -1;
    auto tween = Float(value);
    // DoFloat has already started the tween, so this second start must only warn. A second slot
    // would step it twice per frame.
    tween->StartTween();
    EXPECT_EQ(UpdateList().tweensCount, 1);
    EXPECT_EQ(tween->activeId, 0);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "started once"));
}

TEST_F(CustomTweenTest, ForgottenTweensCannotStopNewOnes) {
    Init();
    float old = -1, fresh = -1;
    auto forgotten = Float(old);
    CustomTween::DestroyObject();
    EXPECT_FALSE(forgotten->isActive);
    EXPECT_EQ(forgotten->activeId, -1);
    EXPECT_EQ(UpdateList().tweensCount, 0);
    auto next = Float(fresh);
    // The new tween gets the slot the forgotten one had. If the old tween still held index 0, its
    // Kill below could remove the wrong tween.
    EXPECT_EQ(next->activeId, 0);
    EXPECT_FALSE(Lum::CoreExtensions::KillActive(forgotten));
    forgotten->Kill();
    Step(2);
    EXPECT_TRUE(next->isActive);
    // Two steps of 0.02 s out of 100 s make 0.0004.
    EXPECT_NEAR(fresh, 0.0004f, 1e-6f);
    EXPECT_EQ(old, -1.0f);
    // A second Init forgets the same way.
    Init();
    EXPECT_FALSE(next->isActive);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(CustomTweenTest, PauseReachesTweensAboveTheCountBeforeCompaction) {
    Init();
    float values[3] = {-1, -1, -1};
    std::shared_ptr<TweenCase> tweens[3];
    for (int i = 0; i < 3; ++i) tweens[i] = Float(values[i]);
    tweens[0]->Kill();
    Step();  // removed at the end: the others stand at 1 and 2 with a count of 2
    ASSERT_EQ(UpdateList().tweensCount, 2);
    // The last tween stands in slot 2 while the count is 2, so a loop bounded by the count would
    // miss it. Loops over the list must go by the highest used slot until the gaps are closed.
    ASSERT_EQ(UpdateList().tweens[2], tweens[2]);
    CustomTween::PauseAll();
    EXPECT_TRUE(tweens[1]->isPaused);
    EXPECT_TRUE(tweens[2]->isPaused);
    const float before = values[2];
    Step();
    EXPECT_EQ(values[2], before);
    // Both tweens are still paused, and removal has to work on them all the same.
    CustomTween::Remove(TweenType::Update);
    Step();
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(CustomTweenTest, ZeroDurationCompletesInTheFirstStepWithoutNaN) {
    Init();
    struct Case {
        float duration;
        bool unscaled;
    };
    // In the first case the time step is zero as well, so progress would be 0 / 0. That is NaN,
    // which fails every ordered comparison, and the tween would never count as finished.
    for (Case c : {Case{0.0f, true}, Case{0.0f, false}, Case{-1.0f, false}}) {
        float value = -1;
        int done = 0;
        Float(value, c.duration, TweenType::Update, 0.0f, c.unscaled)->OnComplete([&] { ++done; });
        engine::Time().SetTimeScale(c.unscaled ? 0.0f : 1.0f);
        Step(1, c.unscaled ? 0.0 : 0.02);
        EXPECT_EQ(value, 1.0f) << c.duration;
        EXPECT_EQ(done, 1);
    }
}

TEST_F(CustomTweenTest, AThrowingTweenIsLoggedAndKilledAndThePassGoesOn) {
    Init();
    int throws = 0;
    float after = -1;
    auto bad = CustomTween::DoFloat(0, 1, 100.0f, [&](float) {
        ++throws;
        throw std::runtime_error("broken setter");
    });
    // Started after the throwing tween and so stepped after it, which shows that the exception
    // does not end the pass.
    Float(after);
    Step();
    EXPECT_EQ(throws, 1);
    EXPECT_GT(after, 0.0f);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "broken setter"));
    EXPECT_FALSE(bad->isActive);
    Step(2);
    // Still 1 after two more steps, because the tween was killed at its first exception.
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(UpdateList().tweensCount, 1);
    // A throwing completion callback: the tween is killed once, the next tween still runs.
    float other = -1;
    int callbacks = 0;
    CustomTween::DelayedCall(0.01f, [&] {
        ++callbacks;
        throw std::logic_error("broken callback");
    });
    Float(other);
    Step(3);
    // Three steps with one call: the kill must follow even when the completion callback throws, or
    // the callback would run again in the next step.
    EXPECT_EQ(callbacks, 1);
    EXPECT_GT(other, 0.0f);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "broken callback"));
}

TEST_F(CustomTweenTest, ATweenOnADestroyedTargetIsKilledWithoutCompletion) {
    Init();
    engine::SceneObject& obj = world->CreateObject("target");
    auto tween = Lum::TweenExtensions::DOCustomScale(obj.transform(), {2, 2, 2}, 0.1f);
    int done = 0;
    tween->OnComplete([&] { ++done; });
    Step();
    // One step is 0.02 of 0.1 s, a fifth of the way from scale 1 to 2.
    EXPECT_NEAR(obj.transform().localScale().x, 1.2f, 1e-5f);
    engine::Destroy(obj);
    // With the first step this makes 0.1 s, the full duration, so a tween that ignored its lost
    // target would have completed by now.
    Step(4);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tween->isActive);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

}  // namespace
