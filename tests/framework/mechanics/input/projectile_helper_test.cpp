// The projectile arc: the closed-form math, the arc on the line, aiming, firing and the no-solution cases.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/scalar_math.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/input/projectile_helper.h"

namespace {

using engine::Vector3;

// Checks the static arc formulas first and then the component in a stepped world. In the fixture
// tests Aim moves the target and runs one frame, in which the helper works out speed and angle,
// redraws the line and turns the spawner. Fire then launches a copy of the prefab at that speed,
// subject to a cooldown in game time. The expected paths come from ArcHeight and FlightAt, which
// use the ballistic equations directly, so no flight is simulated.
constexpr float kG = 9.81f;

float ArcHeight(float x, float speed, float angle, float g) {
    const float c = std::cos(angle);
    return x * std::tan(angle) - g * x * x / (2 * speed * speed * c * c);
}

TEST(ProjectileMath, FortyFiveDegreesOverTenMetres) {
    const float speed = ProjectileHelper::LaunchSpeed(10, 0, kG, engine::math::kPi / 4);
    EXPECT_NEAR(speed, 9.905f, 1e-3f);
    const auto arc = ProjectileHelper::ProjectileArcPoints(20, speed, 10, kG, engine::math::kPi / 4);
    ASSERT_EQ(arc.size(), 21u);
    EXPECT_NEAR(arc.back().x, 10.0f, 1e-5f);
    EXPECT_NEAR(arc.back().y, 0.0f, 1e-4f);
    for (const auto& p : arc) EXPECT_NEAR(p.y, ArcHeight(p.x, speed, engine::math::kPi / 4, kG), 1e-4f) << p.x;
    EXPECT_EQ(ProjectileHelper::ProjectileArcPoints(0, speed, 10, kG, 0.5f).size(), 2u);  // at least one segment
}

TEST(ProjectileMath, BothLaunchAnglesMeetTheTarget) {
    struct Case {
        // The targets lie above, below and level with the launch point, each within reach of its
        // speed, so two distinct angles exist.
        float speed, distance, height;
    } cases[] = {{12, 10, 2}, {15, 8, -3}, {10, 5, 0}};
    for (const Case& c : cases) {
        float high = 0, low = 0;
        ASSERT_TRUE(ProjectileHelper::LaunchAngle(c.speed, c.distance, c.height, kG, high, low));
        EXPECT_GT(high, low);
        for (float a : {high, low}) EXPECT_NEAR(ArcHeight(c.distance, c.speed, a, kG), c.height, 1e-3f) << a;
    }
    // Both start at 7 so that the zeros below prove that a failed call writes its outputs. On
    // level ground speed 3 carries at most 9 / 9.81, about 0.92 m, far short of 10.
    float high = 7, low = 7;
    EXPECT_FALSE(ProjectileHelper::LaunchAngle(3, 10, 0, kG, high, low));
    EXPECT_EQ(high, 0.0f);
    EXPECT_EQ(low, 0.0f);
    // Only the part along the normal is removed: (3, 4, 5) loses its 4 along up.
    EXPECT_EQ(ProjectileHelper::ProjectVectorOnPlane(Vector3::up, {3, 4, 5}), Vector3(3, 0, 5));
}

class ProjectileTest : public ::testing::Test {
  protected:
    ProjectileTest() {
        engine::RegisterTypes(engine::TypeRegistry::Global());  // Instantiate copies registered components
        material.SetColor(engine::Color::white);
        world.RegisterOwned(material);
        engine::BuildScope scope(world);  // fields set before Awake, as a scene sets them
        engine::SceneObject& rig = world.CreateObject("Launcher");
        // The spawner sits at the rig's position, so a target at y = 1 is level with the launch
        // point.
        rig.transform().SetPosition({0, 1, 0});
        rig.AddComponent<engine::LineRenderer>();
        spawner = &world.CreateObject("Spawner", rig);
        target = &world.CreateObject("Target");
        engine::SceneObject& shell = world.CreateObject("Shell");
        shell.AddComponent<engine::Rigidbody>();
        shell.SetActive(false);
        prefab = engine::Ref<engine::SceneObject>(shell);
        helper = &rig.AddComponent<ProjectileHelper>();
        helper->arcMeterial = engine::Ref<engine::Material>(material);
        helper->initialColor = engine::Color::green;
        helper->errorColor = engine::Color::red;
        helper->target = engine::Ref<engine::Transform>(target->transform());
        helper->fireSpawner = engine::Ref<engine::Transform>(spawner->transform());
        helper->projectilePrefab = prefab;
        line = helper->GetComponent<engine::LineRenderer>();
    }
    // Runs while both members still exist. The material is declared after the world and is
    // destroyed before it, so the world has to let go of it here.
    ~ProjectileTest() override {
        world.ReleaseOwned(material);
    }
    // The step is needed: speed, angle, line and spawner direction still belong to the previous
    // target until a frame has run.
    void Aim(Vector3 at) {
        target->transform().SetPosition(at);
        world.Step(0.02);
    }
    engine::Color ArcColor() const { return line->material()->color(); }
    // Where the fired body is, with gravity, when it has covered the planar distance to the target.
    Vector3 FlightAt(const Vector3& v) const {
        const Vector3 start = spawner->transform().position();
        const Vector3 planar = target->transform().position() - start;
        const float d = std::sqrt(planar.x * planar.x + planar.z * planar.z);
        // Gravity acts only vertically, so the planar speed is constant and gives the flight time.
        // With v = (0, 7, 7) and d = 10, t is about 1.43 s; the rise of 10 and the fall of about
        // 10 cancel out. A purely vertical v would divide by zero.
        const float t = d / std::sqrt(v.x * v.x + v.z * v.z);
        return start + v * t + engine::Physics::gravity() * (0.5f * t * t);
    }

    engine::World world;
    engine::Material material;
    engine::SceneObject* spawner = nullptr;
    engine::SceneObject* target = nullptr;
    engine::Ref<engine::SceneObject> prefab;
    ProjectileHelper* helper = nullptr;
    engine::LineRenderer* line = nullptr;
};

// No frame is stepped here, so the line must be ready as soon as the fixture's build scope has
// closed.
TEST_F(ProjectileTest, TheLineIsSetUpWithItsOwnMaterialCopy) {
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->textureMode, engine::LineTextureMode::Tile);
    EXPECT_EQ(ArcColor(), engine::Color::green);
    EXPECT_EQ(material.color(), engine::Color::white);  // the shared asset keeps its colour
}

TEST_F(ProjectileTest, AngleModeDrawsALevelArcAndAimsTheSpawner) {
    Aim({0, 1, 10});
    EXPECT_NEAR(helper->currentSpeed, 9.905f, 1e-3f);
    EXPECT_EQ(helper->currentAngle, 45.0f);
    ASSERT_EQ(line->positionCount(), 21);
    // Points are local to the launcher, which stands at height 1: the world target (0, 1, 10)
    // becomes y = 0, z = 10.
    EXPECT_NEAR(line->points.back().z, 10.0f, 1e-4f);
    EXPECT_NEAR(line->points.back().y, 0.0f, 1e-4f);
    EXPECT_EQ(ArcColor(), engine::Color::green);
    // The spawner's up axis is the launch direction, here tilted halfway between +y and +z.
    const Vector3 up = spawner->transform().up();
    EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(up.z, std::sqrt(0.5f), 1e-4f);
}

TEST_F(ProjectileTest, AFiredBodyReachesTheTargetInBothModes) {
    world.Step(1.2);  // past the first cooldown of game time
    for (bool useAngle : {true, false}) {
        helper->useAngle = useAngle;
        helper->speed = 14;
        // Seen from the spawner these are 3 above, level and 4 below, each in another horizontal
        // direction.
        for (Vector3 at : {Vector3(3, 4, 8), Vector3(-6, 1, 2), Vector3(2, -3, -9)}) {
            Aim(at);
            // Puts the last shot far in the past. The six shots are only a frame apart, and the
            // cooldown would otherwise refuse all but the first.
            helper->lastShotTime = -10;
            helper->Fire();
            engine::Ref<engine::SceneObject> shot = helper->GetCurPrefabObj();
            ASSERT_TRUE(shot);
            const Vector3 v = shot->GetComponent<engine::Rigidbody>()->velocity;
            EXPECT_NEAR(v.magnitude(), helper->currentSpeed, 1e-3f);
            const Vector3 landed = FlightAt(v);
            EXPECT_NEAR(Vector3::Distance(landed, at), 0.0f, 1e-3f) << useAngle << " " << at.x;
        }
    }
}

TEST_F(ProjectileTest, NoSolutionKeepsTheLastSpeedAngleAndLine) {
    Aim({0, 1, 10});
    // A solvable aim has to come first, so that there is a speed and an angle to keep.
    const float speed = helper->currentSpeed;
    struct Case {
        const char* what;
        Vector3 at;
        float angle;
        // Each case breaks the speed formula in its own way: no planar distance; a target 20 up
        // where the 45 degree line has risen only 10; a cosine of zero; nothing to bend the path
        // down.
        Vector3 gravity;
    } cases[] = {
        {"straight above", {0, 6, 0}, 45, {0, -9.81f, 0}},
        {"above the launch line", {0, 21, 10}, 45, {0, -9.81f, 0}},
        {"ninety degrees", {0, 1, 10}, 90, {0, -9.81f, 0}},
        {"no gravity", {0, 1, 10}, 45, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::Physics::SetGravity(c.gravity);
        helper->angle = c.angle;
        Aim(c.at);
        EXPECT_EQ(helper->currentSpeed, speed) << c.what;
        // Still 45 in the ninety degree case too: currentAngle holds the last solved angle, not
        // the requested one.
        EXPECT_EQ(helper->currentAngle, 45.0f) << c.what;
        EXPECT_EQ(ArcColor(), engine::Color::red) << c.what;
        for (const Vector3& p : line->points)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
    }
    // Gravity is set through a static call rather than on this world, so the normal value is put
    // back before going on.
    engine::Physics::SetGravity({0, -9.81f, 0});
    helper->angle = 45;
    helper->target = engine::Ref<engine::Transform>();
    world.Step(0.02);  // no target: nothing drawn
    // Firing with the kept speed stays finite.
    world.Step(1.2);
    helper->Fire();
    ASSERT_TRUE(helper->GetCurPrefabObj());
    const Vector3 v = helper->GetCurPrefabObj()->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(ProjectileTest, SpeedModeTooSlowDrawsWithThePreviousAngleInTheErrorColour) {
    helper->useAngle = false;
    // Speed 12 reaches up to 144 / 9.81, about 14.7 m, so 10 m is solvable and leaves an angle to
    // fall back on. Speed 3 is not enough.
    helper->speed = 12;
    Aim({0, 1, 10});
    const float angle = helper->currentAngle;
    EXPECT_EQ(ArcColor(), engine::Color::green);
    helper->speed = 3;
    Aim({0, 1, 10});
    EXPECT_EQ(helper->currentAngle, angle);
    // Unlike angle mode, speed mode takes over the requested speed even when no angle solves it;
    // only the angle is kept.
    EXPECT_EQ(helper->currentSpeed, 3.0f);
    EXPECT_EQ(ArcColor(), engine::Color::red);
    // The arc drawn with speed 3 and the kept angle.
    EXPECT_NEAR(line->points[1].y, ArcHeight(0.5f, 3, angle, kG), 1e-4f);
}

TEST_F(ProjectileTest, TheCooldownAllowsOneShotAtATime) {
    Aim({0, 1, 10});
    helper->Fire();  // game time 0.02: within the first cooldown
    EXPECT_FALSE(helper->GetCurPrefabObj());
    world.Step(1.0);
    helper->Fire();
    engine::Ref<engine::SceneObject> first = helper->GetCurPrefabObj();
    ASSERT_TRUE(first);
    EXPECT_EQ(helper->lastShotTime, engine::Time().time());
    world.Step(0.5);
    helper->Fire();
    // A refused shot leaves the handle on the previous projectile instead of clearing it.
    EXPECT_EQ(helper->GetCurPrefabObj(), first);
    // Now 0.5 + 0.6 = 1.1 s after the first shot, so the next one is allowed.
    world.Step(0.6);
    helper->Fire();
    EXPECT_NE(helper->GetCurPrefabObj(), first);
}

}  // namespace
