/*
 * Drives animator state machines and mesh clip players through a stepped World, then reads back
 * states, times, callbacks and console warnings. The AnimatorTest fixture parses one JSON
 * controller, registers it with the world and hands it to an Animator; its tests call Play,
 * CrossFade or SetTrigger, and world.Step moves time on. The mesh player tests build their own
 * World and gather clip endings through a Listener on the player's object.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// The states cover a looping length of 1.0, a one-shot of 0.5 and a length of zero. "snap" names a
// clip that the clips list lacks, and Parse still accepts it.
constexpr const char* kControllerJson = R"({
  "name": "door",
  "defaultState": "idle",
  "states": [
    {"name": "idle", "clip": "door_idle", "length": 1.0, "loop": true},
    {"name": "open", "clip": "door_open", "length": 0.5, "loop": false},
    {"name": "snap", "clip": "door_snap", "length": 0}
  ],
  "clips": [{"name": "door_idle", "length": 1.0}, {"name": "door_open", "length": 0.5}],
  "triggers": {"walk": "open"}
})";

class AnimatorTest : public ::testing::Test {
  protected:
    // The controller is parsed and registered before the animator receives it. SetController alone
    // already makes "idle" current, so a test can read the state without a Step.
    AnimatorTest() {
        controller = std::make_unique<AnimatorController>("door");
        EXPECT_TRUE(controller->Parse(kControllerJson).ok());
        world.RegisterOwned(*controller);
        animator = &world.CreateObject("Door").AddComponent<Animator>();
        animator->SetController(*controller);
    }
    // This body runs before the members are destroyed, so the world lets go of the controller
    // while it still exists. Members die in reverse order, controller before world; without this
    // call the world would outlive an object still registered with it.
    ~AnimatorTest() override { world.ReleaseOwned(*controller); }

    World world;
    std::unique_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ControllerParsesStatesClipsAndTriggers) {
    EXPECT_EQ(controller->states.size(), 3u);
    EXPECT_EQ(controller->DefaultState()->name, "idle");
    EXPECT_EQ(controller->ClipLength("door_open"), 0.5f);
    EXPECT_FALSE(controller->ClipLength("nope").has_value());
    EXPECT_EQ(controller->triggers.at("walk"), "open");
    AnimatorController bad;
    const char* cases[] = {"[1]",
                           R"({"states": 3})",
                           R"({"states": [{"name": "a", "length": -1}]})",
                           R"({"defaultState": "missing"})",
                           R"({"triggers": {"t": 4}})",
                           "{"};
    // One controller takes all the bad texts in turn. A failed Parse must leave no partial states
    // behind, which matters for the negative length, where the state list itself is well formed.
    for (const char* text : cases) {
        EXPECT_FALSE(bad.Parse(text).ok()) << text;
        EXPECT_TRUE(bad.states.empty()) << text;
    }
    // The error message locates the bad value by a slash-separated path with array indices from 0,
    // here the numeric name of the first state.
    EXPECT_NE(bad.Parse(R"({"states": [{"name": 5}]})").message().find("/states/0/name"), std::string::npos);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAdvancesWithoutWrapping) {
    EXPECT_TRUE(animator->CurrentState(0).IsName("idle"));
    animator->Play("open");
    // A completion watch sees 1 once and the time goes on past it.
    int completions = 0;
    bool done = false;
    for (int i = 0; i < 60; ++i) {
        world.Step(0.02);
        if (!done && animator->CurrentState(0).normalizedTime >= 1) {
            done = true;
            ++completions;
        }
    }
    EXPECT_EQ(completions, 1);
    // 60 steps of 0.02 are 1.2 seconds, and over a length of 0.5 that reads 2.4: the time is
    // neither clamped at 1 nor wrapped.
    EXPECT_NEAR(animator->CurrentState(0).normalizedTime, 60 * 0.02 / 0.5, 1e-4);
    EXPECT_EQ(animator->CurrentState(0).shortNameHash, Animator::NameHash("open"));
    EXPECT_EQ(animator->CurrentState(0).length, 0.5f);
    EXPECT_FALSE(animator->CurrentState(0).loop);
}

TEST_F(AnimatorTest, PlayRestartsAndTakesATime) {
    animator->Play("open");
    world.Step(0.1);
    // 0.1 seconds of a 0.5 second state is 0.2; normalizedTime counts lengths, not seconds.
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.2f, 1e-5);
    animator->Play("open");
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0) << "Play without a time restarts a current state";
    animator->Play("open", 0, 0.75f);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0.75f);
    EXPECT_EQ(animator->calls().size(), 3u);
    // The call log keeps repeated plays of one state as separate entries in call order, so index 2
    // is the play with the explicit time.
    EXPECT_EQ(animator->calls()[2], (AnimatorCall{AnimatorCall::Kind::Play, "open", 0.75f}));
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndCutOffStateNeverCompletes) {
    animator->Play("open");
    world.Step(0.2);  // 0.4 of the way
    animator->CrossFade("idle", 0.25f);
    EXPECT_TRUE(animator->CurrentState().IsName("idle"));
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->transition().target, "idle");
    EXPECT_EQ(animator->transition().normalizedDuration, 0.25f);
    // The transition is over after 0.3 seconds whichever state its 0.25 is a share of: 0.25
    // seconds of "idle" or 0.125 of "open".
    world.Step(0.3);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->CurrentState().IsName("open")) << "the cut-off state never reached 1";
}

TEST_F(AnimatorTest, ZeroLengthReadsOneAfterFirstAdvance) {
    animator->Play("snap");
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
    // With length 0 there is no ratio to compute, so even the smallest advance takes the time from
    // 0 straight to 1.
    world.Step(0.001);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 1);
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAtTheNextAdvance) {
    // Moves "idle" off zero first, so the time of 0 read after the switch shows a fresh start and
    // not a carried-over 0.3.
    world.Step(0.3);
    animator->SetTrigger("walk");
    EXPECT_TRUE(animator->CurrentState().IsName("idle"));
    // This advance consumes the trigger and enters "open", but its own 0.1 seconds are not
    // credited to the new state. The next step is the first that counts.
    world.Step(0.1);
    EXPECT_TRUE(animator->CurrentState().IsName("open"));
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0) << "the new state starts from time 0";
    EXPECT_FALSE(animator->IsTriggerSet("walk"));
    world.Step(0.1);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.2f, 1e-5) << "not entered again";
    animator->SetTrigger("nowhere");  // no table entry: stays set, nothing switches
    world.Step(0.1);
    EXPECT_TRUE(animator->IsTriggerSet("nowhere"));
    animator->ResetTrigger("nowhere");
    EXPECT_FALSE(animator->IsTriggerSet("nowhere"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndUpdateForcesAdvance) {
    animator->Play("open");
    animator->SetEnabled(false);
    world.Step(0.2);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
    const auto poses = animator->poseApplications();
    // An explicit Update works on a disabled animator. A delta of 0 still applies the pose once
    // while the time stays put.
    animator->Update(0);
    EXPECT_EQ(animator->poseApplications(), poses + 1);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
    animator->Update(0.1f);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.2f, 1e-6);
    // Speed 0 and a time hold a pose.
    animator->SetEnabled(true);
    animator->speed = 0;
    animator->Play("open", 0, 0.3f);
    world.Step(0.5);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0.3f);
}

TEST_F(AnimatorTest, UnknownStateOrNoControllerWarnsAndChangesNothing) {
    animator->Play("open", 0, 0.5f);
    animator->Play("missing");
    EXPECT_TRUE(animator->CurrentState().IsName("open"));
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0.5f);
    EXPECT_TRUE(world.console().Contains(LogLevel::Warning, "missing"));
    Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.Play("open");
    bare.CrossFade("open", 0.1f);
    EXPECT_FALSE(bare.hasState());
    // One warning comes from Play and one from CrossFade on the bare animator; the fixture's
    // animator has a controller and adds none.
    EXPECT_EQ(world.console().Count(LogLevel::Warning, "no controller"), 2u);
}

TEST(AnimatorNameHash, StableAndDistinct) {
    EXPECT_EQ(Animator::NameHash("walk"), Animator::NameHash(std::string("walk")));
    EXPECT_NE(Animator::NameHash("walk"), Animator::NameHash("wait"));
}

// Sits on the same object as the player, which is enough to receive the callback without any
// registration.
class Listener : public Component, public MeshAnimationEventReceiver {
  public:
    void OnAnimationFinished(const std::string& name) override { log.push_back(name); }
    std::vector<std::string> log;
};

TEST(MeshAnimationPlayerTest, FinishedForEndAndEachCycle) {
    World world;
    SceneObject& obj = world.CreateObject("Guest");
    auto& listener = obj.AddComponent<Listener>();
    auto& player = obj.AddComponent<MeshAnimationPlayer>();
    player.clips = {{"walk", 0.1f, true}, {"sit", 0.05f, false}};
    std::vector<std::string> handlers;
    player.finished.Add([&](const std::string& n) { handlers.push_back(n); });
    // A negative start time begins the clip at 0.
    player.Play("walk", -1);
    EXPECT_EQ(player.time(), 0);
    world.Step(0.04);
    world.Step(0.04);
    EXPECT_TRUE(listener.log.empty());
    world.Step(0.04);  // 0.12: one cycle ended
    EXPECT_EQ(listener.log, (std::vector<std::string>{"walk"}));
    player.CrossFade("sit", 0.2f);
    EXPECT_EQ(player.currentClip(), "sit");
    EXPECT_EQ(player.lastCrossFadeDuration(), 0.2f);
    // "sit" lasts 0.05, so the second of these steps ends it and the third must not report it
    // again. "walk" was left at about 0.02; had it kept running, it would have ended another cycle
    // here.
    world.Step(0.04);
    world.Step(0.04);
    world.Step(0.04);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"walk", "sit"}));
    EXPECT_EQ(handlers, listener.log);
    EXPECT_FALSE(player.isPlaying());
    player.Play("walk", 0.5f);
    // The second argument of Play is a share of the clip: 0.5 of 0.1 seconds is 0.05.
    EXPECT_NEAR(player.time(), 0.05f, 1e-6);
    player.speed = 2;
    world.Step(0.04);
    // Speed scales the step: 0.05 + 2 * 0.04 = 0.13, which wraps at 0.1 to 0.03.
    EXPECT_NEAR(player.time(), 0.03f, 1e-5);
}

TEST(MeshAnimationPlayerTest, PlaysFirstClipAutomaticallyAndWarnsOnUnknownClip) {
    World world;
    SceneObject& obj = world.CreateObject("Guest");
    // The object stays inactive while the clips are filled in, so activation finds the list ready.
    // Playing starts on activation itself, with no Step in between.
    obj.SetActive(false);
    auto& player = obj.AddComponent<MeshAnimationPlayer>();
    player.clips = {{"idle", 1, true}};
    obj.SetActive(true);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentClip(), "idle");
    player.Play("dance");
    EXPECT_EQ(player.currentClip(), "idle");
    EXPECT_TRUE(world.console().Contains(LogLevel::Warning, "dance"));
}

}  // namespace
}  // namespace engine
