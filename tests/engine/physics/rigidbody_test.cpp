// Rigid bodies: mass and explosion impulses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kTol = 1e-5f;

// Makes a body at rest and hands back a reference; the world owns it. The tests never step the
// world, so its velocity shows the impulses alone. A refused mass is reported as a test failure,
// but the body is still returned.
Rigidbody& Body(World& world, Vector3 position, float mass = 1, bool kinematic = false) {
    auto& obj = world.CreateObject("body");
    obj.transform().SetPosition(position);
    auto& body = obj.AddComponent<Rigidbody>();
    EXPECT_TRUE(body.SetMass(mass));
    body.isKinematic = kinematic;
    return body;
}

TEST(RigidbodyExplosionTest, ImpulseFollowsFalloffDirectionAndMass) {
    World world;
    struct Case {
        const char* what;
        Vector3 position;
        float mass;
        bool kinematic;
        float radius;
        float upwards;
        Vector3 expected;  // velocity after force 10 from the origin
    };
    // With a positive radius the speed is force x (1 - distance / radius) / mass: halfway, 10 x (1
    // - 2/4) / 1 = 5, and mass 2 makes it 2.5. A radius of 0 or less switches the falloff off.
    // With upwards 2 the direction is measured from (0, -2, 0), while the speed stays 5. At the
    // centre there is no direction to take, so up is used.
    const std::vector<Case> cases = {
        {"halfway along x", {2, 0, 0}, 1, false, 4, 0, {5, 0, 0}},
        {"mass divides", {2, 0, 0}, 2, false, 4, 0, {2.5f, 0, 0}},
        {"at the radius", {4, 0, 0}, 1, false, 4, 0, {0, 0, 0}},
        {"beyond the radius", {4.5f, 0, 0}, 1, false, 4, 0, {0, 0, 0}},
        {"radius 0: full force anywhere", {0, 0, 30}, 1, false, 0, 0, {0, 0, 10}},
        {"negative radius as 0", {0, -3, 0}, 1, false, -1, 0, {0, -10, 0}},
        {"kinematic untouched", {1, 0, 0}, 1, true, 4, 0, {0, 0, 0}},
        // The centre is lowered by the modifier for the direction only; the falloff uses the true distance.
        {"upwards modifier", {2, 0, 0}, 1, false, 4, 2,
         Vector3(2, 2, 0).normalized() * 5.0f},
        {"at the centre: straight up", {0, 0, 0}, 1, false, 4, 0, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        // Bodies from earlier rows stay in the world, but the force is applied to one body by its
        // own method, so rows don't disturb each other.
        Rigidbody& body = Body(world, c.position, c.mass, c.kinematic);
        body.AddExplosionForce(10, Vector3::zero, c.radius, c.upwards, ForceMode::Impulse);
        EXPECT_NEAR(body.velocity.x, c.expected.x, kTol) << c.what;
        EXPECT_NEAR(body.velocity.y, c.expected.y, kTol) << c.what;
        EXPECT_NEAR(body.velocity.z, c.expected.z, kTol) << c.what;
    }
    // The odd rows, such as the negative radius and the kinematic body, are accepted input and
    // must not log errors.
    EXPECT_EQ(world.console().Count(LogLevel::Error), 0u);
}

TEST(RigidbodyExplosionTest, ImpulsesAddUp) {
    World world;
    Rigidbody& body = Body(world, {1, 0, 0});
    // Gives the body a speed across the push, to show that an impulse adds to the velocity and
    // doesn't replace it. Two pushes of 2 on mass 1 make x 4, and y stays 1.
    body.velocity = {0, 1, 0};
    body.AddExplosionForce(2, Vector3::zero, 0, 0);
    body.AddExplosionForce(2, Vector3::zero, 0, 0);
    EXPECT_NEAR(body.velocity.x, 4, kTol);
    EXPECT_NEAR(body.velocity.y, 1, kTol);
}

TEST(RigidbodyExplosionTest, NonFiniteArgumentsAndBadMassesAreRefused) {
    World world;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    Rigidbody& body = Body(world, {1, 0, 0});
    // Each of the four calls has one bad argument, in turn the force, the centre, the radius and
    // the upwards modifier, so each must log its own error and leave the body at rest.
    body.AddExplosionForce(nan, Vector3::zero, 0, 0);
    body.AddExplosionForce(1, Vector3(0, inf, 0), 0, 0);
    body.AddExplosionForce(1, Vector3::zero, nan, 0);
    body.AddExplosionForce(1, Vector3::zero, 0, -inf);
    EXPECT_EQ(body.velocity, Vector3::zero);
    EXPECT_EQ(world.console().Count(LogLevel::Error, "AddExplosionForce"), 4u);
    // NaN compares false with everything and infinity is greater than zero, so a plain test for a
    // positive mass wouldn't settle both. The mass of 1 set by Body must survive each refusal.
    for (float bad : {0.0f, -1.0f, nan, inf}) {
        EXPECT_FALSE(body.SetMass(bad)) << bad;
        EXPECT_EQ(body.mass, 1.0f);
    }
    EXPECT_EQ(world.console().Count(LogLevel::Error, "SetMass"), 4u);
}

TEST(RigidbodyExplosionTest, AnAuthoredMassThatIsNotPositiveReadsOne) {
    RegisterTypes(TypeRegistry::Global());
    World world;
    const FieldInfo* field = TypeRegistry::Global().Find("engine.Rigidbody")->FindField("mass");
    ASSERT_NE(field, nullptr);
    Rigidbody* body;
    {
        // The inner block exists to end this scope before the mass is read. Inside it the field
        // takes -2 and reports success; by the time the scope has closed the mass must read 1,
        // with one error logged.
        BuildScope scope(world);
        body = &world.CreateObject("limb").AddComponent<Rigidbody>();
        ASSERT_TRUE(field->Set(*body, -2.0));
    }
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(world.console().Count(LogLevel::Error, "mass"), 1u);
}

}  // namespace
}  // namespace engine
