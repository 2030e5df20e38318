/*
 * A player on a baked floor switches between Idle and Move according to moveInput, and the tests
 * read the result from its agent, animator and transform. Each test bakes the floor before it
 * makes the player, then sets the input and steps the world so that the state machine can react.
 * Speed builds up from zero on each entry into Move.
 */
#include "game/floor/player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation.h"
#include "game/floor/player_move.h"
#include "tests/engine/nav_fixtures.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

class PlayerTest : public FloorFixture {
  protected:
    PlayerTest() : floor(*world) {}
    // Attributes, agent and animated model are in place before Player is added, and the initial
    // state is set before the first frame runs.
    Player& MakePlayer() {
        engine::SceneObject& object = world->CreateObject("Player");
        object.AddComponent<PlayerAttributes>();
        agent = &object.AddComponent<engine::NavAgent>();
        // The player takes its MoveSpeed from this value, so the expected speeds below are based
        // on 3.
        agent->speed = 3;
        // The agent leaves rotation alone, so the facing checked later comes from the player's own
        // code.
        agent->updateRotation = false;
        animator = &world->CreateObject("model", object).AddComponent<engine::Animator>();
        Player& player = object.AddComponent<Player>();
        player.initState = EPlayerState::Idle;
        return player;
    }
    PlayerMove& Move(Player& player) {
        // The cast is unchecked and relies on the state registered under Move being a PlayerMove.
        return static_cast<PlayerMove&>(*player.AI()->GetState(EPlayerState::Move));
    }
    NavFloor floor;
    engine::NavAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PlayerTest, SmallInputNeverMoves) {
    floor.Bake();
    Player& player = MakePlayer();
    // The input is about 0.07 long, not zero: it falls inside the dead zone.
    player.Attributes()->moveInput = {0.05f, 0.05f};
    Step(20);
    EXPECT_EQ(player.AI()->GetCurrentState(), EPlayerState::Idle);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_EQ(agent->velocity(), engine::Vector3::zero);
}

TEST_F(PlayerTest, RunsTowardsTheInputAndRestartsFromZero) {
    floor.Bake();
    Player& player = MakePlayer();
    EXPECT_FLOAT_EQ(player.Attributes()->MoveSpeed(), 3.0f) << "taken from the agent";
    EXPECT_FLOAT_EQ(player.Attributes()->MoveSpeedCof(), 2.0f);
    Step();
    player.Attributes()->moveInput = {0, 1};
    Step(1, 0.001);  // enters Move
    ASSERT_EQ(player.AI()->GetCurrentState(), EPlayerState::Move);
    // A second in 1 ms frames keeps the result close to the smooth curve: 3 x (1 - e^-9) is about
    // 2.9996. Coarse frames would drift from it.
    for (int i = 0; i < 1000; ++i) world->Step(0.001);
    EXPECT_NEAR(Move(player).moveSpeed, 3 * (1 - std::exp(-9.0f)), 0.01f);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f) << "full deflection x MoveSpeedCof";
    EXPECT_GT(player.transform().position().z, 1.5f);
    EXPECT_NEAR(player.transform().forward().z, 1.0f, 1e-4f);
    player.Attributes()->moveInput = {0, 0};
    Step();
    EXPECT_EQ(player.AI()->GetCurrentState(), EPlayerState::Idle);
    Step();
    EXPECT_EQ(agent->velocity(), engine::Vector3::zero);
    player.Attributes()->moveInput = {1, 0};
    Step();
    EXPECT_EQ(player.AI()->GetCurrentState(), EPlayerState::Move);
    // One 0.02 s frame from zero gives roughly 0.5, below the limit of 0.6; a speed kept from the
    // last run would be near 3.
    EXPECT_LT(Move(player).moveSpeed, 3.0f * 0.2f) << "every entry starts again from 0";
}

TEST_F(PlayerTest, StopsAtTheEdgeOfABlockingBox) {
    // The box is added before the bake so that the mesh leaves it out. Its near face is at z 2.5,
    // and the player must stop short of that.
    floor.Block({0, 0.55f, 3}, {6, 1.1f, 1});  // a counter ahead
    floor.Bake();
    Player& player = MakePlayer();
    Step();
    player.Attributes()->moveInput = {0, 1};
    Step(200);
    const engine::Vector3 p = player.transform().position();
    EXPECT_LT(p.z, 2.5f);
    EXPECT_GT(p.z, 2.0f);
    EXPECT_TRUE(engine::NavMesh::Sample(p, 0.001f, engine::NavMesh::kAllAreas).has_value());
}

}  // namespace
