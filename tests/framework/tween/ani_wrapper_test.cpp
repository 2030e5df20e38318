/*
 * Runs AniWrapper against a real Animator in a small world and checks when the completion
 * callbacks it is given run. The fixture builds an object holding both components, Count makes
 * callbacks that append a name to a shared list, and Seconds advances the world in fixed steps so
 * a clip can end or be cut off. A test starts a clip through the wrapper, moves time on, then
 * counts names with Fired. Separate tests cover an object without an Animator and the type
 * registration.
 */
#include "framework/tween/ani_wrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "framework/tween/register_types.h"

namespace {

// States a, b and c last one second and do not loop, so at speed 1 their normalizedTime equals the
// seconds played and passes 1 after about ten steps. The default state loops, so it never stands
// at an end by itself.
constexpr const char* kController = R"({
  "name": "actor",
  "defaultState": "idle",
  "states": [
    {"name": "idle", "clip": "idle", "length": 1.0, "loop": true},
    {"name": "a", "clip": "a", "length": 1.0},
    {"name": "b", "clip": "b", "length": 1.0},
    {"name": "c", "clip": "c", "length": 1.0}
  ]
})";

class AniWrapperTest : public ::testing::Test {
  protected:
    AniWrapperTest() {
        controller = std::make_unique<engine::AnimatorController>("actor");
        EXPECT_TRUE(controller->Parse(kController).ok());
        world.RegisterOwned(*controller);
        engine::SceneObject& obj = world.CreateObject("Actor");
        animator = &obj.AddComponent<engine::Animator>();
        animator->SetController(*controller);
        // The Animator is already on the object with its controller set when the wrapper is added.
        // On an object without one the wrapper does nothing, as AniWrapperWithoutAnimator checks.
        wrapper = &obj.AddComponent<AniWrapper>();
        world.Step(kDt);  // started
    }
    // Members are destroyed in reverse order, so the controller goes before the world. The
    // registration made in the constructor has to be released here, while both still exist.
    ~AniWrapperTest() override { world.ReleaseOwned(*controller); }

    static constexpr double kDt = 0.1;
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest step count: 0.5 s gives 5.5, cut to 5
        // steps. A plain cast could lose a step when the division lands just below a whole number.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) world.Step(kDt);
    }
    AniWrapper::Callback Count(const std::string& name) {
        // The name is copied into the callback, which may run long after Count returns. The
        // captured fixture pointer stays valid because the wrapper lives in the fixture's own
        // world.
        return [this, name] { fired.push_back(name); };
    }
    int Fired(const std::string& name) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), name));
    }

    engine::World world;
    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    AniWrapper* wrapper = nullptr;
    std::vector<std::string> fired;
};

TEST_F(AniWrapperTest, ForceCompleteRunsThePendingCallbackOnlyWhenAsked) {
    for (const bool force : {true, false}) {
        // Both passes share one fixture, so names from the forced pass must not count in the
        // second.
        fired.clear();
        wrapper->Play("a", Count("a"), false);
        Seconds(0.5);
        wrapper->Play("b", Count("b"), force);
        // No step lies between Play and this check, so a forced callback has to run inside the
        // Play call itself.
        EXPECT_EQ(Fired("a"), force ? 1 : 0) << force;
        EXPECT_EQ(Fired("b"), 0) << force;
        Seconds(2.0);
        EXPECT_EQ(Fired("b"), 1) << "once, when b ends; force " << force;
        EXPECT_EQ(Fired("a"), force ? 1 : 0) << "a was cut off; force " << force;
        EXPECT_EQ(wrapper->GetCurAniName(), "b");
    }
}

TEST_F(AniWrapperTest, ForceAfterTheEndDoesNotRunTheCallbackAgain) {
    wrapper->Play("a", Count("a"), false);
    Seconds(1.5);
    ASSERT_EQ(Fired("a"), 1);
    wrapper->Play("b", Count("b"), true);  // "a" is past 1: nothing to force
    EXPECT_EQ(Fired("a"), 1);
}

TEST_F(AniWrapperTest, CrossFadeToTheCurrentNameOnlySwapsTheCallback) {
    wrapper->CrossFade("a", 0.2f, Count("first"), false);
    Seconds(0.5);
    // The number of recorded animator calls is compared before and after, which shows that the
    // second CrossFade did not reach the animator.
    const std::size_t calls = animator->calls().size();
    wrapper->CrossFade("a", 0.2f, Count("second"), false);
    EXPECT_EQ(animator->calls().size(), calls) << "no new cross-fade";
    EXPECT_NEAR(animator->CurrentState(0).normalizedTime, 0.5f, 1e-4) << "not restarted";
    Seconds(1.0);
    EXPECT_EQ(Fired("first"), 0);
    EXPECT_EQ(Fired("second"), 1);
    // Once fired, the same call swaps the callback but does not watch again.
    wrapper->CrossFade("a", 0.2f, Count("third"), false);
    Seconds(1.0);
    EXPECT_EQ(Fired("third"), 0);
}

TEST_F(AniWrapperTest, AStateCutOffBeforeItsEndNeverFires) {
    wrapper->Play("a", Count("a"), false);
    Seconds(0.5);
    animator->CrossFade("c", 0.1f);  // another transition, not through the wrapper
    Seconds(3.0);
    // The callback is lost to the normal path because "a" was replaced at 0.5, before its end. It
    // is still stored in the wrapper, which the forced Play below relies on.
    EXPECT_EQ(Fired("a"), 0);
    // A later forced play runs it while "c" has not ended.
    animator->Play("c");
    wrapper->Play("b", Count("b"), true);
    EXPECT_EQ(Fired("a"), 1);
}

TEST_F(AniWrapperTest, TheCallbackStaysStoredAndMayStartTheNextPlay) {
    wrapper->Play(
        "a",
        [this] {
            fired.push_back("a");
            wrapper->Play("b", Count("b"), false);
        },
        false);
    // "a" ends near 1.0 s and its callback starts "b" there, so "b" ends near 2.0 s. The checks at
    // 1.5 s and 3.0 s fall well clear of both ends.
    Seconds(1.5);
    EXPECT_EQ(Fired("a"), 1);
    Seconds(1.5);
    EXPECT_EQ(Fired("b"), 1);
    EXPECT_EQ(Fired("a"), 1) << "one-shot";

    wrapper->Play("a", Count("kept"), false);
    Seconds(1.5);
    ASSERT_EQ(Fired("kept"), 1);
    animator->Play("c");  // cut, then forced: the stored callback runs a second time
    wrapper->Play("b", Count("next"), true);
    EXPECT_EQ(Fired("kept"), 2);
}

TEST_F(AniWrapperTest, PlayFormsReachTheAnimator) {
    // The overloads differ by where the float stands: after the callback it is the speed, before
    // it the normalized start time. No step follows these calls, so the values can be compared
    // exactly.
    wrapper->Play("a", nullptr, 2.0f, false);
    EXPECT_EQ(animator->speed, 2.0f);
    EXPECT_TRUE(animator->CurrentState(0).IsName("a"));
    wrapper->Play("b", 0.75f, nullptr, false);
    EXPECT_EQ(animator->CurrentState(0).normalizedTime, 0.75f);
    wrapper->CrossFade("c", 0.3f, 0.25f, nullptr, false);
    EXPECT_TRUE(animator->CurrentState(0).IsName("c"));
    EXPECT_EQ(animator->CurrentState(0).normalizedTime, 0.25f);
    EXPECT_EQ(animator->transition().normalizedDuration, 0.3f);
    EXPECT_EQ(wrapper->GetCurAniName(), "c");
}

TEST_F(AniWrapperTest, StopKeepsTheCallbackPending) {
    wrapper->Play("a", Count("a"), false);
    Seconds(0.5);
    wrapper->StopPlayAni();
    EXPECT_EQ(animator->speed, 0.0f);
    Seconds(2.0);
    EXPECT_EQ(Fired("a"), 0);
    // Half of "a" is left when the speed is restored, so one more second is enough to reach its
    // end.
    animator->speed = 1.0f;
    Seconds(1.0);
    EXPECT_EQ(Fired("a"), 1);
}

TEST(AniWrapperWithoutAnimator, EveryOperationDoesNothing) {
    engine::World world;
    AniWrapper& wrapper = world.CreateObject("Bare").AddComponent<AniWrapper>();
    int fired = 0;
    wrapper.Play(
        "a", [&] { ++fired; }, true);
    wrapper.Play(
        "a", [&] { ++fired; }, 2.0f, true);
    wrapper.Play(
        "a", 0.5f, [&] { ++fired; }, true);
    wrapper.CrossFade(
        "a", 0.2f, 0.0f, [&] { ++fired; }, true);
    wrapper.CrossFade(
        "a", 0.2f, [&] { ++fired; }, true);
    wrapper.StopPlayAni();
    // Five steps of 0.5 s give 2.5 s, so a callback waiting on elapsed time would have had room to
    // run.
    for (int i = 0; i < 5; ++i) world.Step(0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(wrapper.GetCurAniName(), "");
    EXPECT_FALSE(wrapper.m_canCal);
}

}  // namespace

namespace {

TEST(AniWrapperType, IsRegistered) {
    engine::TypeRegistry types;
    Lum::RegisterTweenTypes(types);
    EXPECT_NE(types.Find("AniWrapper"), nullptr);
}

}  // namespace
