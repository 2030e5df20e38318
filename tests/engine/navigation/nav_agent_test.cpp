// The straight-line navigation agent.
#include <gtest/gtest.h>

#include "engine/navigation/nav_agent.h"
#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace {

using engine::NavAgent;
using engine::Vector3;

class NavAgentTest : public ::testing::Test {
  protected:
    NavAgent& MakeAgent(const Vector3& at, float speed) {
        engine::SceneObject& o = world.CreateObject("waiter");
        o.transform().SetPosition(at);
        auto& agent = o.AddComponent<NavAgent>();
        agent.speed = speed;
        return agent;
    }
    engine::World world;
};

TEST_F(NavAgentTest, SettingADestinationMakesAStraightPathAtOnce) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 2.0f);
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination({3, 0, 4}));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 5.0f);
    EXPECT_TRUE(agent.destination() == Vector3(3, 0, 4));
}

TEST_F(NavAgentTest, WalksAtSpeedAndArrivesWithRemainingDistanceExactlyZero) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 2.0f);
    agent.SetDestination({3, 0, 4});
    world.Step(0.5);  // 1 unit of 5
    EXPECT_NEAR(agent.remainingDistance(), 4.0f, 1e-5f);
    EXPECT_TRUE(agent.transform().position() == Vector3(0.6f, 0, 0.8f));
    EXPECT_TRUE(agent.velocity() == Vector3(1.2f, 0, 1.6f));
    for (int i = 0; i < 3; ++i) world.Step(0.7);  // 1.4 units each: overshoots in the third
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    const Vector3 at = agent.transform().position();
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, 4.0f);
    world.Step(0.5);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_TRUE(agent.velocity() == Vector3::zero);
}

TEST_F(NavAgentTest, MovesWithScaledTimeAndNotWhileStopped) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 1.0f);
    agent.SetDestination({10, 0, 0});
    world.time().SetTimeScale(0.5f);
    world.Step(1.0);
    EXPECT_NEAR(agent.transform().position().x, 0.5f, 1e-6f);
    agent.isStopped = true;
    world.Step(1.0);
    EXPECT_NEAR(agent.transform().position().x, 0.5f, 1e-6f);
    EXPECT_TRUE(agent.velocity() == Vector3::zero);
}

TEST_F(NavAgentTest, WithoutUpdatePositionOnlyNextPositionMoves) {
    NavAgent& agent = MakeAgent({1, 0, 0}, 1.0f);
    agent.updatePosition = false;
    agent.SetDestination({1, 0, 5});
    world.Step(1.0);
    EXPECT_TRUE(agent.nextPosition() == Vector3(1, 0, 1));
    EXPECT_TRUE(agent.transform().position() == Vector3(1, 0, 0));
    EXPECT_NEAR(agent.remainingDistance(), 4.0f, 1e-6f);
    // The locomotion code moves the object itself; the agent goes on from its own next position.
    agent.transform().SetPosition(agent.nextPosition());
    world.Step(1.0);
    EXPECT_TRUE(agent.nextPosition() == Vector3(1, 0, 2));
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 1.0f);
    agent.stoppingDistance = 1.5f;
    agent.SetDestination({3, 0, 0});
    world.Step(1.0);
    world.Step(1.0);
    EXPECT_NEAR(agent.remainingDistance(), 1.0f, 1e-6f);
    EXPECT_NEAR(agent.transform().position().x, 2.0f, 1e-6f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndDropsThePath) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 1.0f);
    agent.SetDestination({5, 0, 0});
    ASSERT_TRUE(agent.Warp({0, 0, 7}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.transform().position() == Vector3(0, 0, 7));
    world.Step(1.0);
    EXPECT_TRUE(agent.transform().position() == Vector3(0, 0, 7));
}

TEST_F(NavAgentTest, ADisabledAgentIgnoresItsCallsWithAWarning) {
    NavAgent& agent = MakeAgent({0, 0, 0}, 1.0f);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent.Warp({1, 1, 1}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.transform().position() == Vector3(0, 0, 0));
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning, "NavAgent."), 2u);

    // A disabled agent with a path does not walk either.
    agent.SetEnabled(true);
    agent.SetDestination({5, 0, 0});
    agent.SetEnabled(false);
    world.Step(1.0);
    EXPECT_TRUE(agent.transform().position() == Vector3(0, 0, 0));
}

TEST_F(NavAgentTest, AuthoredThroughTheRegistry) {
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    engine::SceneObject& o = world.CreateObject("guest");
    const engine::TypeInfo& info = *types.Find("engine.NavAgent");
    auto* agent = dynamic_cast<NavAgent*>(info.CreateComponentOn(o));
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(info.SetField(*agent, "speed", engine::FieldValue(4.0)).ok());
    EXPECT_TRUE(info.SetField(*agent, "updatePosition", engine::FieldValue(false)).ok());
    EXPECT_FLOAT_EQ(agent->speed, 4.0f);
    EXPECT_FALSE(agent->updatePosition);
}

}  // namespace
