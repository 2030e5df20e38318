/*
 * Drives players and customers through a stepped world and checks how input becomes speed and
 * heading, how states are entered and logged, and how clips are played. An actor is assembled on a
 * scene object with its attributes first, then the agent, then the actor itself, and the first
 * step starts its state machine. Settings such as initState are therefore made between assembly
 * and that step. The movement and turning tests call the player directly, but after a step,
 * because those methods work from the time of the current frame. Log checks read the fixture's
 * console.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation.h"
#include "game/floor/customer.h"
#include "game/floor/player.h"
#include "game/floor/state_log.h"
#include "game/idle/product_item.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

constexpr float kPi = 3.14159265358979f;

class ActorTest : public FloorFixture {
  protected:
    // A player object: attributes, then (optionally) an agent, then the actor.
    Player& MakePlayer(bool withAgent = true, const std::string& name = "Player") {
        engine::SceneObject& object = world->CreateObject(name);
        object.AddComponent<PlayerAttributes>();
        if (withAgent) object.AddComponent<engine::NavAgent>();
        Player& player = object.AddComponent<Player>();
        // Takes effect when the machine starts on the first step, not when the component is added,
        // so a test can still replace it after this returns.
        player.initState = EPlayerState::Idle;
        return player;
    }
    bool HasPim(const std::string& text) { return console().Contains(engine::LogLevel::Info, text); }
};

// The axes are compared with 0.1 separately: (0.0999, 0.0999) has a length of about 0.141 and
// still isn't moving. The float 0.1f widened to double is about 0.1000000015, just above 0.1, and
// counts as moving.
TEST_F(ActorTest, IfInputMovingWidensTheInput) {
    struct Case {
        engine::Vector2 input;
        bool moving;
    } cases[] = {{{0.0999f, 0.0999f}, false}, {{0.1f, 0}, true}, {{-0.2f, 0}, true}, {{0, -0.05f}, false}};
    PlayerAttributes attributes;
    for (const Case& c : cases) {
        attributes.moveInput = c.input;
        EXPECT_EQ(attributes.IfInputMoving(), c.moving) << c.input.x << "," << c.input.y;
    }
}

TEST_F(ActorTest, InputToMoveScalesByPowerAndClampsTheSmoothing) {
    Player& player = MakePlayer();
    PlayerAttributes& attributes = *player.Attributes();
    attributes.SetMoveSpeed(4);
    struct Case {
        engine::Vector2 input;
        double dt;
        float expected;
    } cases[] = {{{0.6f, 0.8f}, 0.2, 4.0f}, {{0.3f, 0.4f}, 0.2, 2.0f}, {{0.3f, 0.4f}, 0.1, 0.5f * 4 * 0.9f}};
    for (const Case& c : cases) {
        world->Step(c.dt);  // the frame's deltaTime is what counts
        attributes.moveInput = c.input;
        float speed = 0;
        engine::Vector3 direction;
        // The 123 must have no effect. Taken as the time step it would saturate the smoothing, and
        // the last case would give 2.0 instead of 1.8.
        player.InputToMove(123.0f, engine::Vector3::forward, engine::Vector3::right, speed, direction, false);
        EXPECT_NEAR(speed, c.expected, 1e-4f) << c.input.x;
        // The direction has length 1 even for half-strength input, so the strength shows up in the
        // speed alone.
        EXPECT_NEAR(direction.magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(ActorTest, TurningUsesTheFrameAndYawOnly) {
    Player& player = MakePlayer();
    player.Attributes()->SetRotateSpeed(90);
    // A frame has to pass first, since the turn is measured with its 0.5 s and not with the 1 and
    // 99 passed below.
    Step(1, 0.5);
    const engine::Quaternion before = player.transform().rotation();
    player.TurnToDirection(1.0f, engine::Vector3::zero);
    EXPECT_EQ(player.transform().rotation(), before);
    player.TurnToDirection(99.0f, engine::Vector3::right);  // 90 deg/s over the 0.5 s frame
    EXPECT_NEAR(player.transform().eulerAngles().y, 45.0f, 1e-3f);
    // Straight up or down leaves no heading on the level plane. TurnDirection then goes to zero
    // yaw and drops the 45 degrees from above, whereas TurnToDirection kept the rotation when
    // given a zero vector.
    for (const engine::Vector3& vertical : {engine::Vector3::up, engine::Vector3::down}) {
        player.TurnDirection(vertical);
        const engine::Vector3 e = player.transform().eulerAngles();
        EXPECT_NEAR(e.y, 0.0f, 1e-4f);
        EXPECT_NEAR(e.x, 0.0f, 1e-4f);
        EXPECT_NEAR(e.z, 0.0f, 1e-4f);
    }
    // The height of 0.5 is dropped: facing -x is a yaw of 270 degrees with no pitch.
    player.TurnDirection({-1, 0.5f, 0});
    EXPECT_NEAR(player.transform().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_NEAR(player.transform().eulerAngles().x, 0.0f, 1e-4f);
}

TEST_F(ActorTest, SettleTowardsComparesOnTheLevelPlane) {
    Player& player = MakePlayer();
    player.Attributes()->SetRotateSpeed(0);  // no turning: only the comparison
    Step();
    // Builds a direction from its yaw off +z. The level part has length 1 and the height is
    // tan(pitch), so a pitch can be added without changing the yaw.
    auto at = [](float degrees, float pitch = 0) {
        const float r = degrees * kPi / 180.0f;
        return engine::Vector3(std::sin(r), std::tan(pitch * kPi / 180.0f), std::cos(r));
    };
    EXPECT_TRUE(player.SettleTowards(0, at(0.5f)));
    EXPECT_FALSE(player.SettleTowards(0, at(0.6f)));
    // In three dimensions this direction is about 30 degrees off; on the level plane it is 0.2,
    // within the limit that the two checks above place between 0.5 and 0.6.
    EXPECT_TRUE(player.SettleTowards(0, at(0.2f, 30)));  // a pitched direction still settles
    // With no level part there is nothing to turn to, which counts as settled.
    EXPECT_TRUE(player.SettleTowards(0, engine::Vector3::up));
}

TEST_F(ActorTest, StateEntryLogAndItsSwitch) {
    MakePlayer(true, "Hero");
    Step();
    EXPECT_TRUE(HasPim("Hero Enter Idle State")) << "no IdleMgr: the default is on";
    engine::SceneObject& host = world->CreateObject("IdleMgr");
    IdleMgr& idle = host.AddComponent<IdleMgr>();
    // Switched off before the second player takes its first step. The different name keeps Hero's
    // earlier line from matching.
    idle.isShowStateLog = false;
    MakePlayer(true, "Quiet");
    Step();
    EXPECT_FALSE(HasPim("Quiet Enter Idle State"));
}

TEST_F(ActorTest, UnregisteredInitStateLogsTheMachinesError) {
    Player& player = MakePlayer();
    player.initState = EPlayerState::None;
    Step();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "There is no State assiciated with that definition"));
    // A state that can't be found leaves the machine with no current state, so callers may get
    // null here.
    EXPECT_EQ(player.AI()->CurrentState(), nullptr);
}

TEST_F(ActorTest, WalkingActorWithoutAgentReportsOnceAndStillSteps) {
    Player& player = MakePlayer(false);
    player.initState = EPlayerState::Idle;
    player.Attributes()->moveInput = {0, 1};
    // Three frames give one report. The missing agent doesn't hold up the state machine, which
    // still goes from Idle to Move on the input, and the destination counts as not reached.
    Step(3);
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "needs a NavAgent"), 1u);
    EXPECT_EQ(player.AI()->GetCurrentState(), EPlayerState::Move);
    EXPECT_FALSE(player.IsReachDestionation());
}

// An actor without a state machine: only the two hooks run.
class HookActor : public NAActor<HookActor, PlayerAttributes, EPlayerState> {
  public:
    int before = 0, after = 0;
    void UpdateBeforeAI() override { ++before; }
    void UpdateAfterAI() override { ++after; }
};

TEST_F(ActorTest, ActorWithoutAIRunsOnlyItsHooks) {
    engine::SceneObject& object = world->CreateObject("hooks");
    object.AddComponent<PlayerAttributes>();
    object.AddComponent<engine::NavAgent>();
    HookActor& actor = object.AddComponent<HookActor>();
    // Both hooks run once per step, also with no machine between them.
    Step(2);
    EXPECT_EQ(actor.before, 2);
    EXPECT_EQ(actor.after, 2);
}

TEST_F(ActorTest, StoppedAgentVelocityIsZeroWhenTheStateRuns) {
    Player& player = MakePlayer();
    player.initState = EPlayerState::Idle;
    Step();
    engine::NavAgent& agent = *player.NMAgent();
    agent.isStopped = true;
    agent.SetVelocity({1, 0, 0});
    // Called directly instead of through a step, so the zero velocity is the work of this hook and
    // not of a state or the agent's own update.
    player.UpdateBeforeAI();
    EXPECT_EQ(agent.velocity(), engine::Vector3::zero);
}

TEST_F(ActorTest, MeshActorCrossFadesWithZeroAndCompletesOnlyTheLastRequest) {
    engine::SceneObject& object = world->CreateObject("Guest");
    object.AddComponent<CustomerAttributes>();
    object.AddComponent<engine::NavAgent>();
    // The animator sits on a child object and exists before Customer is added, so it can be looked
    // up right after the add.
    engine::SceneObject& model = world->CreateObject("model", object);
    engine::MeshAnimationPlayer& mesh = model.AddComponent<engine::MeshAnimationPlayer>();
    mesh.clips = {{"sit", 0.5f, false}, {"drink", 0.5f, false}, {"idle", 1, true}};
    Customer& customer = object.AddComponent<Customer>();
    ASSERT_EQ(customer.MeshAnimator(), &mesh);
    int calls = 0;
    customer.CrossAni("sit", 1, 0.1f, 0.5f, [&] { ++calls; });
    EXPECT_EQ(mesh.currentClip(), "sit");
    // The clip switches without a blend, despite the non-zero times passed to CrossAni.
    EXPECT_EQ(mesh.lastCrossFadeDuration(), 0.0f);
    // Animation events go to the object that holds the animator, not to the customer above it.
    EXPECT_EQ(mesh.eventReceiver.Get(), &model);
    Step(30);
    EXPECT_EQ(calls, 1);
    // Adds 10, so a count of 11 would show that the replaced request had still completed.
    customer.CrossAni("sit", 1, 0.1f, 0, [&] { calls += 10; });
    customer.CrossAni("drink", 1, 0.1f, 0, nullptr);  // drops the pending "sit" callback uncalled
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActorTest, CustomerFindsItsCupAndDrinks) {
    engine::SceneObject& object = world->CreateObject("Guest");
    object.AddComponent<CustomerAttributes>();
    object.AddComponent<engine::NavAgent>();
    engine::SceneObject& model = world->CreateObject("model", object);
    model.AddComponent<engine::MeshAnimationPlayer>().clips = {{"drink", 1, true}};
    engine::SceneObject& hand = world->CreateObject("hand", model);
    engine::SceneObject& cup = world->CreateObject("cup", hand);
    Customer& customer = object.AddComponent<Customer>();
    // The cup is two levels below the model, so the search has to go deeper than direct children.
    EXPECT_EQ(customer.FindDrinkPoint(), &cup.transform());
    ProductItem& beer = world->CreateObject("beer").AddComponent<ProductItem>();
    customer.DoDrink(&beer);
    EXPECT_EQ(customer.Attributes()->DrinkItem.Get(), &beer);
    EXPECT_EQ(customer.MeshAnimator()->currentClip(), "drink");
}

}  // namespace
