// The tap-to-move agent and the locomotion that follows the agent's path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/math/quaternion.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "framework/core/nav_agent_locomotion.h"
#include "framework/core/nav_agent_move.h"
#include "framework/core/register_types.h"
#include "tests/engine/nav_fixtures.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Counts over the animator's whole recorded history, adding each comparison as 0 or 1, so a
// trigger fired again in a later frame raises the result.
int Triggers(const engine::Animator& animator, const std::string& name) {
    int count = 0;
    for (const engine::AnimatorCall& call : animator.calls())
        count += call.kind == engine::AnimatorCall::Kind::SetTrigger && call.name == name;
    return count;
}

// The raw pointers stay null until MakeActor has run. They point to objects that live in the
// fixture's world; only the floor is owned here.
class NavLocomotionTest : public CoreFixture {
  protected:
    // An actor at the origin facing +z on a flat mesh, walking at 2 units/s (at once: a large acceleration),
    // with its animator on a child.
    void MakeActor(float yawDegrees = 0.0f) {
        floor = std::make_unique<NavFloor>(*world);
        // Baked before the agent exists, so that it has a mesh to stand on from its first frame.
        floor->Bake();
        engine::SceneObject& actor = world->CreateObject("actor");
        actor.transform().SetRotation(engine::Quaternion::Euler(0, yawDegrees, 0));
        agent = &actor.AddComponent<engine::NavAgent>();
        agent->speed = 2.0f;
        agent->acceleration = 1000.0f;
        animator = &world->CreateObject("model", &actor.transform()).AddComponent<engine::Animator>();
        // Added last, so that the agent and the child's animator are already there when it looks
        // for them.
        locomotion = &actor.AddComponent<Lum::NavAgentLocomotion>();
    }
    std::unique_ptr<NavFloor> floor;
    engine::NavAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    Lum::NavAgentLocomotion* locomotion = nullptr;
};

TEST_F(NavLocomotionTest, LongFramesAreNotSmoothedAndTriggersFireOnlyOnAChange) {
    MakeActor();
    Step(1, 0.3);  // started: the agent no longer moves the object
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_EQ(locomotion->anim.Get(), animator) << "the animator of a child";
    agent->SetDestination({0, 0, 3});
    bool sawMove = false;
    // Three units at 0.6 a frame take five frames; twelve leave room for the start and for the
    // stop to be noticed.
    for (int i = 0; i < 12; ++i) {
        // The object takes the position the agent planned by the end of the last frame.
        const Vector3 planned = agent->nextPosition();
        // This step also makes the agent plan further ahead, so the position to compare with has
        // to be read before it.
        Step(1, 0.3);
        EXPECT_TRUE(locomotion->transform().position() == planned) << "frame " << i;
        if (!sawMove && locomotion->isMove) {
            sawMove = true;
            // w = min(1, 0.3 / 0.15) = 1: the whole step of 0.6 along forward, 2 units/s.
            EXPECT_TRUE(locomotion->smoothDeltaPosition == Vector2(0, 0.6f));
            EXPECT_TRUE(locomotion->velocity == Vector2(0, 2.0f));
        }
    }
    EXPECT_TRUE(sawMove);
    EXPECT_FALSE(locomotion->isMove) << "arrived";
    // The mesh's own height, quantised by its cell height: a few centimetres above the authored floor.
    const Vector3 end = locomotion->transform().position();
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    EXPECT_NEAR(end.z, 3.0f, 1e-4f);
    EXPECT_NEAR(end.y, 0.0f, 0.06f);
    // One walk and one wait over the whole trip: the triggers follow the flips of isMove, not the
    // number of frames spent moving.
    EXPECT_EQ(Triggers(*animator, "walk"), 1);
    EXPECT_EQ(Triggers(*animator, "wait"), 1);
}

TEST_F(NavLocomotionTest, ShortFramesSmoothTheDeltaInTheActorsOwnAxes) {
    MakeActor(90.0f);  // forward is +x
    Step(1, 0.03);
    agent->SetDestination({3, 0, 0});
    Step(1, 0.03);  // the agent plans 0.06 along forward
    Step(1, 0.03);  // the object takes it: w = 0.03 / 0.15 of it
    // The weight is min(1, 0.03 / 0.15) = 0.2 and the smoothed delta starts at zero, so 0.2 of the
    // planned 0.06 gives 0.012. Divided by the frame time of 0.03 that is a velocity of 0.4.
    EXPECT_NEAR(locomotion->smoothDeltaPosition.y, 0.2f * 0.06f, 1e-6f);
    EXPECT_NEAR(locomotion->velocity.y, 0.2f * 2.0f, 1e-5f);
    // The actor moves along the world's x, which is its own forward and therefore y here. A delta
    // left in world axes would land in x and fail this check.
    EXPECT_NEAR(locomotion->smoothDeltaPosition.x, 0.0f, 1e-5f) << "nothing sideways";
}

TEST_F(NavLocomotionTest, WithoutAnAgentNothingMoves) {
    engine::SceneObject& actor = world->CreateObject("actor");
    auto& locomotion = actor.AddComponent<Lum::NavAgentLocomotion>();
    // Several frames let the component both start and update with no NavAgent beside it. It has to
    // tolerate that, leave the object at the origin and report no movement.
    Step(3, 0.3);
    EXPECT_TRUE(actor.transform().position() == Vector3());
    EXPECT_FALSE(locomotion.isMove);
}

// Screen, platform, input and the raycaster are global and outlast a test. The fixture therefore
// sets up the first two on entry, and on leaving it resets the input and puts back the raycaster
// it found. Otherwise a lambda that refers to a finished test's local variables could still be
// called.
class NavMoveTest : public CoreFixture {
  protected:
    NavMoveTest() {
        engine::Screen::Reset();
        engine::Application::SetPlatform(engine::PlatformKind::Desktop);
        savedRaycaster_ = engine::EventSystem::raycaster();
    }
    ~NavMoveTest() override {
        engine::EventSystem::SetRaycaster(savedRaycaster_);
        engine::Input::Reset();
    }
    // A camera high above the origin looking straight down, untagged, and a wide floor.
    engine::Camera& Scene() {
        engine::SceneObject& eye = world->CreateObject("eye");
        eye.transform().SetPosition({0, 10, 0});
        // Pitched by 90 degrees, the camera looks along -y, so the ray through the middle of the
        // screen meets the floor at the origin.
        eye.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        engine::Camera& camera = eye.AddComponent<engine::Camera>();
        engine::SceneObject& floor = world->CreateObject("floor");
        // The box is one unit thick and centred half a unit below zero, which puts its top face at
        // y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
        return camera;
    }
    // A tap takes two frames at one place, first with the button down and then with it up, so that
    // both changes are seen. Each snapshot must be set before the step that reads it.
    void Tap(float x, float y) {
        for (bool down : {true, false}) {
            engine::InputSnapshot s;
            s.mousePosition = {x, y};
            s.mouseButtons[0] = down;
            engine::Input::SetSnapshot(s);
            Step();
        }
    }
    engine::EventSystem::Raycaster savedRaycaster_;
};

TEST_F(NavMoveTest, ATapAwayFromTheUiSendsTheAgentToTheFloorPointAndOneOnTheUiDoesNot) {
    engine::Camera& camera = Scene();
    NavFloor mesh(*world);
    mesh.Bake();
    engine::SceneObject& actor = world->CreateObject("actor");
    auto& agent = actor.AddComponent<engine::NavAgent>();
    agent.isStopped = true;  // only the destination matters here
    auto& move = actor.AddComponent<Lum::NavAgentMove>();
    world->CreateObject("events").AddComponent<engine::EventSystem>();
    bool overUi = true;
    // Stands in for the UI: while overUi is true, a raycast reports one hit. The flag is captured
    // by reference, so changing it later changes the answer without a new raycaster.
    engine::EventSystem::SetRaycaster([&](const Vector2& at) {
        std::vector<engine::RaycastResult> hits;
        if (overUi) hits.push_back({engine::Ref<engine::SceneObject>(actor), {}, at, Vector3(at, 0)});
        return hits;
    });
    // One frame lets the components start, so that the camera is chosen before the first tap.
    Step();
    EXPECT_EQ(move.cam.Get(), &camera) << "no main camera and none current: the first of all cameras";

    const float cx = engine::Screen::width() / 2.0f;
    const float cy = engine::Screen::height() / 2.0f;
    Tap(cx, cy);
    EXPECT_FALSE(agent.hasPath()) << "the tap landed on the UI";
    EXPECT_FALSE(move.hitInfo.has_value());

    overUi = false;
    // The same point as before, so only the missing UI hit can explain the different outcome.
    Tap(cx, cy);
    ASSERT_TRUE(agent.hasPath());
    ASSERT_TRUE(move.hitInfo.has_value());
    EXPECT_NEAR(agent.destination().x, 0.0f, 1e-3f);
    EXPECT_NEAR(agent.destination().y, 0.0f, 0.06f);  // the mesh's quantised height
    EXPECT_NEAR(agent.destination().z, 0.0f, 1e-3f);
}

TEST_F(NavMoveTest, TheMainCameraWinsOverAnAssignedOne) {
    engine::Camera& assigned = Scene();
    engine::SceneObject& mainEye = world->CreateObject("main");
    mainEye.SetTag(std::string(engine::Camera::kMainTag));
    engine::Camera& main = mainEye.AddComponent<engine::Camera>();
    auto& move = world->CreateObject("actor").AddComponent<Lum::NavAgentMove>();
    // Assigned before the first step and still replaced: a camera with the main tag takes
    // precedence over one set by hand.
    move.cam = assigned;
    Step();
    EXPECT_EQ(move.cam.Get(), &main);
}

TEST_F(NavMoveTest, WithoutAnAgentItLogsAndIgnoresTaps) {
    // With the camera and the floor in place, the missing agent is the one reason left for the tap
    // to be ignored.
    Scene();
    auto& move = world->CreateObject("actor").AddComponent<Lum::NavAgentMove>();
    Step();
    EXPECT_EQ(console().Count(engine::LogLevel::Info, "error agent navmesh"), 1u);
    Tap(10, 10);
    EXPECT_FALSE(move.hitInfo.has_value());
}

TEST(SmallSceneComponents, RegisterWithTheirAuthoredFields) {
    engine::TypeRegistry types;
    Lum::RegisterCoreTypes(types);
    // Own field names are compared exactly and in order, so a renamed, added or moved field fails.
    // NavAgentLocomotion registers none: members such as anim are filled in at run time.
    const std::vector<std::pair<const char*, std::vector<std::string>>> expected = {
        {"Lum.NavAgentMove", {"cam"}},
        {"Lum.NavAgentLocomotion", {}},
        {"VirtualLight", {"virtualLightTarget"}},
        {"AvatarRenderTextureScript", {"AvatarRenderGO", "ModelGO", "CanRotModel", "SpeedX"}},
    };
    for (const auto& [name, fields] : expected) {
        const engine::TypeInfo* info = types.Find(name);
        ASSERT_NE(info, nullptr) << name;
        std::vector<std::string> got;
        for (const auto& f : info->OwnFields()) got.push_back(f->name());
        EXPECT_EQ(got, fields) << name;
    }
}

}  // namespace
