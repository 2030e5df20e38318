// Frame events of mesh animations: delivered once as the player passes their time, at the start, at the
// clip's end and again in each cycle of a looping clip, in list order and before `finished`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Both callbacks write into one log, so a comparison checks the order of events against the finish
// as well as their number.
class FrameListener : public Component, public MeshAnimationEventReceiver {
  public:
    void OnAnimationFinished(const std::string& name) override { log.push_back("finished " + name); }
    void OnAnimationEvent(const MeshAnimationEvent& e) override {
        log.push_back(e.methodName + " " + std::to_string(e.frame));
    }
    std::vector<std::string> log;
};

MeshAnimationEvent At(int frame, std::string method) {
    MeshAnimationEvent e;
    e.frame = frame;
    e.methodName = std::move(method);
    return e;
}

class MeshAnimationEventsTest : public ::testing::Test {
  protected:
    // The clip keeps the default rate of 30 frames per second, so frames 0, 15 and 30 fall at 0,
    // 0.5 and 1.0 seconds. Frame 45 would be at 1.5, past the clip's length, and must not fire
    // even when the player's total time gets there.
    MeshAnimationPlayer& MakePlayer(bool loop) {
        SceneObject& obj = world.CreateObject("walker");
        listener = &obj.AddComponent<FrameListener>();
        MeshAnimationPlayer& player = obj.AddComponent<MeshAnimationPlayer>();
        MeshAnimationClip walk{"walk", 1.0f, loop};
        walk.events = {At(0, "start"), At(15, "mid"), At(30, "end"), At(45, "never")};
        player.clips = {walk};
        return player;
    }
    World world;
    FrameListener* listener = nullptr;
};

TEST_F(MeshAnimationEventsTest, ALoopingClipDeliversEachEventOncePerCycle) {
    MeshAnimationPlayer& player = MakePlayer(true);
    player.Play("walk");
    // Each step is 0.25 seconds, which binary floating point holds exactly, so event times are hit
    // precisely. An event fires in the step that ends on its time and not again in the next: "mid"
    // comes with the step to 0.5. The step to 1.0 closes one cycle and also delivers the start of
    // the next.
    const std::vector<std::vector<std::string>> perStep = {
        {"start 0"}, {"mid 15"}, {}, {"end 30", "finished walk", "start 0"}, {}, {"mid 15"}};
    for (const auto& expected : perStep) {
        listener->log.clear();
        world.Step(0.25);
        EXPECT_EQ(listener->log, expected);
    }
    // One advance over two cycles delivers both.
    listener->log.clear();
    // Runs from 1.5 to 3.5 and so crosses the cycle ends at 2.0 and 3.0. The "mid" at 1.5 was
    // already delivered; the one at 3.5 falls on the end of the step and is included.
    world.Step(2.0);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"end 30", "finished walk", "start 0", "mid 15", "end 30",
                                                       "finished walk", "start 0", "mid 15"}));
}

TEST_F(MeshAnimationEventsTest, AClipThatEndsDeliversItsLastFrameBeforeFinished) {
    MeshAnimationPlayer& player = MakePlayer(false);
    player.Play("walk");
    world.Step(0.75);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"start 0", "mid 15"}));
    // Overshoots the end at 1.0 by half a second; the last frame and the finish are still
    // delivered, once each.
    world.Step(0.75);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"start 0", "mid 15", "end 30", "finished walk"}));
    world.Step(1);
    EXPECT_EQ(listener->log.size(), 4u);
    // Played again: the start counts again; a clip without a frame rate has no event times.
    player.clips[0].frameRate = 0;
    player.Play("walk");
    // Half a second stays short of the clip's end, so no finish is logged either and the count
    // remains 4.
    world.Step(0.5);
    EXPECT_EQ(listener->log.size(), 4u);
}

TEST_F(MeshAnimationEventsTest, EventsGoToTheReceiverObjectAndAClipRefFindsItsClip) {
    MeshAnimationPlayer& player = MakePlayer(false);
    SceneObject& other = world.CreateObject("other");
    FrameListener& remote = other.AddComponent<FrameListener>();
    // Setting a receiver replaces the player's own object as the target; the events do not go to
    // both.
    player.eventReceiver = other;
    player.Play("walk");
    world.Step(0.25);
    EXPECT_TRUE(listener->log.empty());
    EXPECT_EQ(remote.log, std::vector<std::string>{"start 0"});

    MeshAnimationClipRef ref{player, "walk"};
    // An assertion that stops the test, because the next lines dereference the result. Get gives
    // null for an unknown clip name and for an empty reference.
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_EQ(ref.Get()->events.size(), 4u);
    EXPECT_EQ(ref.Get()->frameRate, 30.0f);
    EXPECT_EQ((MeshAnimationClipRef{player, "run"}.Get()), nullptr);
    EXPECT_EQ(MeshAnimationClipRef{}.Get(), nullptr);
}

}  // namespace
}  // namespace engine
