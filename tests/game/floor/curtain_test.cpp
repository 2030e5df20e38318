// The door curtain: its transitions, the poses it starts from, and the roles in its doorway.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/navigation/nav_agent.h"
#include "game/floor/curtain.h"
#include "game/floor/customer.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using S = Curtain::EStata;

// Puts one curtain through its states, by direct requests or by guests reported in its doorway,
// and checks state, playing clip and sampled position after counted steps of 0.02 s. The curtain
// and its animator sit on a child of the door, while the fixture owns the controller they play
// from. An entering guest starts an opening, and the closing starts once the list of staying
// guests is empty. The curtain's animator is wired by hand before the first step, which leaves it
// closed.
class CurtainTest : public FloorFixture {
  protected:
    CurtainTest() {
        engine::tween::Init({});
        controller = std::make_unique<engine::AnimatorController>("curtain");
        EXPECT_TRUE(controller
                        ->Parse(R"({"name":"curtain","defaultState":"closed","states":[
            {"name":"closed","length":1,"loop":false},{"name":"opened","length":1,"loop":false},
            {"name":"closing","length":1,"loop":false}]})")
                        .ok());
        world->RegisterOwned(*controller);
        SceneObject& door = Make("Door");
        SceneObject& model = Make("Curtain", &door.transform());
        animator = &model.AddComponent<engine::Animator>();
        animator->SetController(Ref<engine::AnimatorController>(*controller));
        curtain = &model.AddComponent<Curtain>();
        // Set before the first step, because a curtain that starts without an animator reports an
        // error, as the last test shows.
        curtain->_animator = Ref<engine::Animator>(*animator);
        Step();
    }
    ~CurtainTest() override {
        engine::tween::KillAll();
        // The controller member is destroyed before the base fixture and its world, so the world
        // has to let go of it here first.
        world->ReleaseOwned(*controller);
    }
    Ref<SceneObject> Guest(const std::string& name) {
        SceneObject& guest = Make(name);
        guest.AddComponent<CustomerAttributes>();
        guest.AddComponent<engine::NavAgent>();
        guest.AddComponent<Customer>();
        return Ref<SceneObject>(guest);
    }
    // Position in the playing clip from 0 to 1; during a transition the animator's speed is 0 and
    // the curtain moves this value itself.
    float Sampled() const { return animator->CurrentState().normalizedTime; }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    Curtain* curtain = nullptr;
};

TEST_F(CurtainTest, TransitionsIgnoreTheirThreeRequestsAndRestartFromTheEndPoses) {
    EXPECT_EQ(curtain->_curState, S::Closed);
    EXPECT_EQ(animator->CurrentState().name, "closed");
    EXPECT_EQ(animator->speed, 1.0f);
    curtain->ChangeState(S::Closing);  // ignored while closed
    curtain->ChangeState(S::Closed);   // ignored: the current state
    EXPECT_FALSE(curtain->_aniTween);
    curtain->ChangeState(S::Opening);
    EXPECT_EQ(curtain->_curState, S::Opening);
    Step(5);  // 0.1 s of 0.5
    EXPECT_EQ(animator->CurrentState().name, "closing");
    EXPECT_EQ(animator->speed, 0.0f);
    // Opening runs the closing clip backwards: after 0.1 s of 0.5 the position is 1 - 0.2 = 0.8.
    EXPECT_NEAR(Sampled(), 0.8f, 1e-4f);
    // A closing started while opening starts from the fully open pose.
    curtain->ChangeState(S::Closing);
    Step(1);
    // Counted from 0 again: 0.02 / 0.5 = 0.04, where carrying on from 0.8 would give 0.84.
    EXPECT_NEAR(Sampled(), 0.04f, 1e-4f);
    Step(25);
    EXPECT_EQ(curtain->_curState, S::Closed);
    curtain->ChangeState(S::Opening);
    Step(25);
    EXPECT_EQ(curtain->_curState, S::Opened);
    EXPECT_EQ(animator->CurrentState().name, "opened");
    curtain->ChangeState(S::Opening);  // ignored while opened
    EXPECT_EQ(curtain->_curState, S::Opened);

    // Without rest animations the closing motion is shown at its ends.
    curtain->_closedAnim.clear();
    curtain->ChangeState(S::Closed);
    EXPECT_EQ(animator->CurrentState().name, "closing");
    EXPECT_NEAR(Sampled(), 1.0f, 1e-6f);
}

TEST_F(CurtainTest, GuestsOpenItAndItClosesWhenTheyHaveGone) {
    const Ref<SceneObject> first = Guest("First");
    const Ref<SceneObject> second = Guest("Second");
    curtain->OnRoleEnter(first);
    Step(10);
    EXPECT_EQ(curtain->_curState, S::Opening);
    curtain->OnRoleEnter(second);  // changes nothing
    Step(15);                      // 0.5 s and a frame after the first entered
    EXPECT_EQ(curtain->_curState, S::Opened);
    EXPECT_EQ(curtain->_stayRoles.size(), 2u);

    curtain->OnRoleExit(first);
    EXPECT_EQ(curtain->_curState, S::Opened);
    first->SetActive(false);  // pooled: the doorway forgets it after the frame
    // The second guest gets no OnRoleExit call, so its going inactive is what empties the list and
    // starts the closing.
    second->SetActive(false);
    Step(1);
    EXPECT_TRUE(curtain->_stayRoles.empty());
    EXPECT_EQ(curtain->_curState, S::Closing);
    Step(26);
    EXPECT_EQ(curtain->_curState, S::Closed);
}

TEST_F(CurtainTest, ObjectsThatAreNoRoleAreIgnored) {
    curtain->OnRoleEnter(Ref<SceneObject>(Make("Crate")));
    curtain->OnRoleEnter(Ref<SceneObject>());
    Step();
    EXPECT_TRUE(curtain->_stayRoles.empty());
    EXPECT_EQ(curtain->_curState, S::Closed);
}

TEST_F(CurtainTest, WithoutAnAnimatorTheStatesStillChange) {
    Curtain& bare = Make("Bare").AddComponent<Curtain>();
    Step();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "Curtain 'Bare': no animator"));
    EXPECT_EQ(bare._curState, S::Closed);
    bare.OnRoleEnter(Guest("Guest"));
    // 0.6 s, longer than the 0.5 s of an opening, so the state advances on time with no clip to
    // show.
    Step(30);
    EXPECT_EQ(bare._curState, S::Opened);
}

}  // namespace
