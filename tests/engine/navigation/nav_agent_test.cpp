// The navigation agent's contracts on small box-built meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/console.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "tests/engine/nav_fixtures.h"

namespace {

using engine::NavAgent;
using engine::NavMesh;
using engine::Vector3;

// The floor keeps a reference to the world, so world must stay declared before it. The floor's
// source exists from the start, but there is no mesh until a test calls Bake.
class NavAgentTest : public ::testing::Test {
  protected:
    // The position is set before the component is added because an agent attaches to the mesh
    // while it is being enabled, at the place where its object then stands.
    NavAgent& MakeAgent(const Vector3& at, const std::string& name = "walker") {
        engine::SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<NavAgent>();
    }
    void Step(int frames, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // The tiny radius makes this a check that the point lies on the surface itself, not merely
    // near it.
    bool OnMesh(const Vector3& p) { return NavMesh::Sample(p, 0.001f, NavMesh::kAllAreas).has_value(); }
    engine::World world;
    NavFloor floor{world};
};

// No frame is stepped here, so every value read after SetDestination was produced by the call
// itself.
TEST_F(NavAgentTest, SetDestinationPlansInTheCall) {
    floor.Block({0, 0.5f, 0}, {4, 1, 4});
    floor.Bake();
    NavAgent& agent = MakeAgent({-6, 0, 0});
    ASSERT_TRUE(agent.isOnMesh());
    // Set beforehand to show that a successful SetDestination clears it.
    agent.isStopped = true;
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.isStopped);
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Complete);
    EXPECT_NEAR(agent.destination().x, 6, 1e-3f);
    // The straight line from x -6 to 6 is exactly 12 long and runs through the box, so a planned
    // path must be longer.
    EXPECT_GT(agent.remainingDistance(), 12.0f) << "along the corners around the box, never a stale 0";
    // The floor ends at 10 on both axes, so this goal is far off the mesh. The failed call also
    // drops the earlier path, and the distance becomes infinity so that it can't be mistaken for
    // an arrival.
    EXPECT_FALSE(agent.SetDestination({60, 0, 60}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Invalid);
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Warning, "no path"));
}

TEST_F(NavAgentTest, ArrivesExactlyOrStopsShort) {
    floor.Bake();
    for (float stopping : {0.0f, 0.1f}) {
        NavAgent& agent = MakeAgent({0, 0, 0});
        agent.stoppingDistance = stopping;
        ASSERT_TRUE(agent.SetDestination({3, 0, 4}));
        // 300 frames of 0.02 are 6 seconds for a straight way of 5 units (3, 4, 5).
        Step(300);
        if (stopping == 0) {
            EXPECT_EQ(agent.remainingDistance(), 0.0f);
            // Exact equality on purpose: with no stopping distance the agent must end on the
            // destination itself, not within a tolerance of it.
            EXPECT_EQ(agent.transform().position(), agent.destination());
        } else {
            EXPECT_GT(agent.remainingDistance(), 0.0f);
            EXPECT_LE(agent.remainingDistance(), 0.1f);
        }
        EXPECT_EQ(agent.velocity(), Vector3::zero);
        // Takes the finished agent out of the world, as the next one heads for the same point and
        // would otherwise find it standing there.
        agent.object().SetActive(false);
    }
}

// At acceleration 2 the speed of 4 is reached after 2 seconds and 4 units, and braking needs the
// same again, so the 16 units leave about 8 at full speed. That is some 300 frames, well inside
// the limit of 1000.
TEST_F(NavAgentTest, AcceleratesFromRestAndBrakesAtTheEnd) {
    floor.Bake();
    NavAgent& agent = MakeAgent({-8, 0, 0});
    agent.speed = 4;
    agent.acceleration = 2;
    agent.updateRotation = false;
    agent.SetDestination({8, 0, 0});
    float last = 0;
    bool braked = false;
    for (int i = 0; i < 1000 && agent.remainingDistance() > 0; ++i) {
        Step(1);
        const float speed = agent.velocity().magnitude();
        // Only gains are held to the limit of 2 * 0.02 = 0.04 per frame; the drop to zero on
        // arrival may be larger.
        if (speed > last + 1e-4f) {
            EXPECT_LE(speed - last, 2 * 0.02f + 1e-4f) << "acceleration limit";
        }
        if (agent.remainingDistance() > 0) {
            // Stopping from speed v at deceleration a takes v * v / (2 * a), so v may not exceed
            // sqrt(2 * a * distance). The frame's own travel is added back because the distance is
            // read after the move: with 1 unit left at speed 2 the bound is sqrt(4 * 1.04), about
            // 2.04.
            EXPECT_LE(speed, std::sqrt(2 * 2 * (agent.remainingDistance() + speed * 0.02f)) + 1e-3f);
        }
        if (speed + 1e-4f < last) braked = true;
        EXPECT_TRUE(OnMesh(agent.transform().position()));
        last = speed;
    }
    EXPECT_TRUE(braked);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // The rotation must stay untouched because updateRotation is off.
    EXPECT_EQ(agent.transform().rotation(), engine::Quaternion::identity);
}

TEST_F(NavAgentTest, TurnsAtAngularSpeed) {
    floor.Bake();
    NavAgent& agent = MakeAgent({0, 0, 0});
    agent.angularSpeed = 90;
    agent.acceleration = 1000;
    agent.SetDestination({8, 0, 0});  // a quarter turn to the right
    Step(25);                          // 0.5 s
    // 90 degrees per second for 0.5 seconds is 45. The tolerance is just over one frame's turn, 90
    // * 0.02 = 1.8 degrees.
    EXPECT_NEAR(agent.transform().eulerAngles().y, 45, 2.0f);
    Step(50);
    // Another second would allow 90 degrees more, but the turn ends at the direction of travel.
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(NavAgentTest, StoppedAgentSlidesAlongAWallKeepingItsPath) {
    floor.Bake();
    NavAgent& agent = MakeAgent({8, 0, 0});
    agent.SetDestination({-5, 0, 0});
    // Must follow SetDestination, which clears the flag.
    agent.isStopped = true;
    agent.SetVelocity({3, 0, 3});  // into the +x edge of the floor, at 45 degrees
    Step(100);
    const Vector3 p = agent.transform().position();
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(p.x, 10.0f);
    // Two seconds at 3 along z would be 6 units, so more than 4 shows that the edge took away the
    // x part of the motion and left most of the z part.
    EXPECT_GT(p.z, 4.0f) << "slid along the edge";
    EXPECT_TRUE(OnMesh(p));
}

// The early agent is made before any mesh exists. It warns once, retries silently on later steps
// and attaches on the first step after the bake, without being enabled again.
TEST_F(NavAgentTest, EnableDisableAttachAndWarp) {
    NavAgent& early = MakeAgent({0, 0, 0}, "early");
    EXPECT_FALSE(early.isOnMesh());
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning, "no navigation mesh"), 1u);
    EXPECT_FALSE(early.SetDestination({1, 0, 1}));
    Step(3);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning, "no navigation mesh"), 1u) << "silent retries";
    floor.Bake();
    Step(1);
    EXPECT_TRUE(early.isOnMesh());
    EXPECT_TRUE(OnMesh(early.transform().position()));

    NavAgent& agent = MakeAgent({0, 0, 0});
    EXPECT_TRUE(agent.isOnMesh()) << "attached inside OnEnable";
    agent.SetDestination({5, 0, 5});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3::zero);
    agent.SetVelocity({1, 0, 0});  // stored quietly
    // Counted just before the call, so that the refusal by a disabled agent is seen to add exactly
    // one warning.
    const std::size_t warnings = world.console().Count(engine::LogLevel::Warning);
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning), warnings + 1);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.Warp({3, 0, 3}));
    EXPECT_NEAR(agent.transform().position().x, 3, 1e-3f);
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
    // A failed warp leaves the agent where the successful one put it.
    EXPECT_NEAR(agent.transform().position().x, 3, 1e-3f);
}

TEST_F(NavAgentTest, RebuiltMeshReattachesAndReplans) {
    engine::NavMeshBaker& baker = floor.Bake();
    NavAgent& agent = MakeAgent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    floor.Block({0, 0.5f, 0}, {2, 1, 6});
    ASSERT_TRUE(baker.Build());
    Step(1);
    EXPECT_TRUE(agent.isOnMesh());
    // The direct way is 10 units, so more than 10 left after one step can't come from the old
    // straight path.
    EXPECT_GT(agent.remainingDistance(), 10.0f) << "planned again around the new box";
}

TEST_F(NavAgentTest, HeadOnAgentsBothArriveWithoutOverlapping) {
    floor.Bake();
    NavAgent& a = MakeAgent({-5, 0, 0}, "a");
    NavAgent& b = MakeAgent({5, 0, 0}, "b");
    for (NavAgent* agent : {&a, &b}) agent->radius = 0.3f;
    a.SetDestination({5, 0, 0});
    b.SetDestination({-5, 0, 0});
    // Starts above the initial gap of 10, so the first frame already replaces it.
    float closest = 100;
    for (int i = 0; i < 600; ++i) {
        Step(1);
        closest = std::min(closest, Vector3::Distance(a.transform().position(), b.transform().position()));
    }
    // The two radii add up to 0.6; the bound lets the circles overlap by 0.05 at most.
    EXPECT_GE(closest, 0.55f);
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_EQ(b.remainingDistance(), 0.0f);
}

// The lower number is the more important agent: priority 10 keeps its line while 90 steps aside.
// Each drift is measured from the agent's own straight line, z 0 and z 0.05.
TEST_F(NavAgentTest, TheLessImportantAgentMakesWay) {
    floor.Bake();
    NavAgent& vip = MakeAgent({-5, 0, 0}, "vip");
    NavAgent& other = MakeAgent({5, 0, 0.05f}, "other");
    vip.avoidancePriority = 10;
    other.avoidancePriority = 90;
    vip.SetDestination({5, 0, 0});
    other.SetDestination({-5, 0, 0.05f});
    float vipDrift = 0, otherDrift = 0;
    for (int i = 0; i < 600; ++i) {
        Step(1);
        vipDrift = std::max(vipDrift, std::fabs(vip.transform().position().z));
        otherDrift = std::max(otherDrift, std::fabs(other.transform().position().z - 0.05f));
    }
    EXPECT_LT(vipDrift, 0.05f);
    EXPECT_GT(otherDrift, 0.3f);
}

TEST_F(NavAgentTest, AnObstacleBesideTheGoalDoesNotStopTheArrival) {
    floor.Bake();
    engine::SceneObject& seated = world.CreateObject("seated");
    seated.transform().SetPosition({3.4f, 0, 0});
    // At the goal the centres are 0.4 apart while the radii add up to 0.6, so the agent must
    // arrive although the circles overlap there.
    seated.AddComponent<engine::NavObstacle>().radius = 0.3f;
    NavAgent& agent = MakeAgent({-3, 0, 0});
    agent.radius = 0.3f;
    agent.SetDestination({3, 0, 0});
    Step(400);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST(NavAgentDeterminism, IdenticalRunsGiveBitIdenticalPositions) {
    // Each run has its own world, which ends with the lambda, so the second run starts afresh.
    // Positions are returned by value because the agents don't outlive that world.
    auto run = [] {
        engine::World w;
        NavFloor f(w);
        f.Block({0, 0.5f, 0}, {2, 1, 2});
        f.Bake();
        std::vector<NavAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject& o = w.CreateObject("a");
            o.transform().SetPosition({-6.0f + static_cast<float>(i), 0, -4.0f + static_cast<float>(i % 3)});
            agents.push_back(&o.AddComponent<NavAgent>());
            agents.back()->SetDestination({6.0f - static_cast<float>(i), 0, 4.0f - static_cast<float>(i % 2)});
        }
        for (int i = 0; i < 200; ++i) w.Step(0.02);
        std::vector<Vector3> out;
        for (NavAgent* a : agents) out.push_back(a->transform().position());
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, not with a tolerance, since the smallest difference would already mean
        // that the runs diverged.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace
