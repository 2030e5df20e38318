// Layers, colliders, ray queries and trigger events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/all/register_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Layers;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;

// Where each Recorder writes. It points at the running fixture's log and is null outside a test,
// in which case Note drops the event.
std::vector<std::string>* events = nullptr;

class Recorder : public engine::Component, public engine::TriggerListener {
  public:
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    // Writes the receiver before the '<' and the other collider after it: "enter area<walker"
    // means area was told that walker came in.
    void Note(const char* what, Collider& other) {
        if (events) events->push_back(std::string(what) + " " + name() + "<" + other.name());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        events = &log;
        Layers::Reset();
    }
    void TearDown() override {
        // Cleared while log is still alive. Members are destroyed in reverse order, log before
        // world, so a callback during the world's teardown must find null here and not a dead
        // vector.
        events = nullptr;
        Layers::Reset();
        // This setting and the layer names are static and would leak into the next test if they
        // weren't put back.
        Physics::SetQueriesHitTriggers(true);
    }

    // Creates a named object with one collider and returns the collider; the world owns both.
    // Creation order matters to the callers, since ties and event order are expected to follow it.
    template <typename C>
    C& Make(const std::string& name, const Vector3& position) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        return o.AddComponent<C>();
    }
    // One frame of exactly one fixed step.
    void FixedStep() { world.Step(world.time().fixedDeltaTime()); }
    // Moves the log out and leaves it empty, so each expectation covers only the events since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::World world;
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, LayersHaveBuiltInNamesAndRefuseNumbersOutOfRange) {
    EXPECT_EQ(Layers::Number("Default"), 0);
    EXPECT_EQ(Layers::Number("Ignore Raycast"), 1);
    EXPECT_EQ(Layers::Number("UI"), 2);
    EXPECT_EQ(Layers::Number("Customer"), -1);
    EXPECT_EQ(Layers::Name(9), "");
    ASSERT_TRUE(Layers::SetName(9, "Customer"));
    EXPECT_EQ(Layers::Number("Customer"), 9);
    // An unknown name adds no bit: the result is 512 + 4 = 516, with nothing for "Nope".
    EXPECT_EQ(Layers::Mask({"Customer", "Nope", "UI"}), (1 << 9) | (1 << 2));
    EXPECT_FALSE(Layers::SetName(32, "Far"));
    EXPECT_FALSE(Layers::SetName(-1, "Below"));
    EXPECT_EQ(Layers::Name(40), "");
    // The three errors come from SetName(32), SetName(-1) and Name(40). Name(9) above was in range
    // and merely unnamed, so it must not be counted.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "outside 0-31"), 3u);
    EXPECT_FALSE(Layers::InMask(Layers::kDefaultRaycastLayers, Layers::kIgnoreRaycast));
    // 31 is the highest number accepted, so this checks the top bit of the mask.
    EXPECT_TRUE(Layers::InMask(Layers::kDefaultRaycastLayers, 31));
}

TEST_F(PhysicsTest, RaycastHitsTheNearestSurfaceWithPointAndNormal) {
    auto& far = Make<BoxCollider>("far", {0, 0, 10});
    // Created after the farther box, so a query that returned the first collider it met would
    // fail. The default radius of 0.5 puts the surface at 5 - 0.5 = 4.5, with the normal facing
    // back along the ray.
    auto& near = Make<SphereCollider>("near", {0, 0, 5});
    auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), &near);
    EXPECT_EQ(hit->object.Get(), &near.object());
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 4.5f);
    EXPECT_FLOAT_EQ(hit->normal.z, -1.0f);

    near.SetEnabled(false);
    hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), &far);
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    // An inactive object hides its collider just as disabling the component does. With both
    // colliders gone the query returns an empty optional.
    far.object().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})).has_value());
}

TEST_F(PhysicsTest, RaycastRefusesDegenerateQueries) {
    Make<BoxCollider>("box", {0, 0, 5});
    struct Case {
        const char* name;
        Vector3 direction;
        float maxDistance;
        bool hits;
    } cases[] = {
        {"zero direction", {0, 0, 0}, 100.0f, false},
        {"zero distance", {0, 0, 1}, 0.0f, false},
        {"negative distance", {0, 0, 1}, -1.0f, false},
        {"short of the surface", {0, 0, 1}, 4.49f, false},
        {"exactly at the surface", {0, 0, 1}, 4.5f, true},
        {"unlimited", {0, 0, 1}, engine::math::kInfinity, true},
        {"away", {0, 0, -1}, 100.0f, false},
    };
    // Both queries run on each row and must agree. The box's near face is at 5 - 0.5 = 4.5, so
    // 4.49 misses while 4.5 hits: the maximum distance is inclusive. A zero direction and a
    // distance of zero or less give no hit.
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::Raycast(Ray({0, 0, 0}, c.direction), c.maxDistance).has_value(), c.hits) << c.name;
        EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, c.direction), c.maxDistance).size(), c.hits ? 1u : 0u)
            << c.name;
    }
}

TEST_F(PhysicsTest, RayStartingInsideAColliderDoesNotHitIt) {
    Make<BoxCollider>("room", {0, 0, 0}).size = {10, 10, 10};
    Make<SphereCollider>("ball", {0, 0, 3});
    auto& pill = Make<CapsuleCollider>("pill", {0, 0, -3});
    // The ray starts at z 3, inside both the room (z from -5 to 5) and the ball, so neither may be
    // reported, not even where the ray leaves them. The pill's surface is at z -2.5, which gives 3
    // + 2.5 = 5.5.
    auto all = Physics::RaycastAll(Ray({0, 0, 3}, {0, 0, -1}));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider.Get(), &pill);
    EXPECT_FLOAT_EQ(all[0].distance, 5.5f);
}

TEST_F(PhysicsTest, RaycastAllIsSortedByDistanceWithTiesInCreationOrder) {
    auto& c = Make<BoxCollider>("c", {0, 0, 9});
    auto& a = Make<BoxCollider>("a", {0, 0.2f, 4});
    // The ray passes 0.2 off this sphere's centre, so it enters at 4 - sqrt(0.25 - 0.04), about
    // 3.54. That is just behind the flat faces of a and d at 3.5, which puts b third although it
    // was created before d.
    auto& b = Make<SphereCollider>("b", {0, -0.2f, 4});
    b.radius = 0.5f;
    auto& d = Make<BoxCollider>("d", {0, 0, 4});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider.Get(), &a);  // a and d tie at 3.5; a was created first
    EXPECT_EQ(all[1].collider.Get(), &d);
    EXPECT_EQ(all[2].collider.Get(), &b);
    EXPECT_EQ(all[3].collider.Get(), &c);
    EXPECT_FLOAT_EQ(all[0].distance, all[1].distance);
    // The single-hit query must settle the tie the same way as the first entry of RaycastAll.
    EXPECT_EQ(Physics::Raycast(ray)->collider.Get(), &a);
}

TEST_F(PhysicsTest, MasksAndTriggersFilterTheQuery) {
    Layers::SetName(9, "Customer");
    auto& vip = Make<SphereCollider>("vip", {0, 0, 5});
    vip.object().SetLayer(9);
    auto& ignored = Make<SphereCollider>("ignored", {0, 0, 3});
    ignored.object().SetLayer(Layers::kIgnoreRaycast);
    auto& trigger = Make<SphereCollider>("trigger", {0, 0, 2});
    trigger.isTrigger = true;
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // Surfaces along the ray are trigger at 1.5, ignored at 2.5 and vip at 4.5. The default mask
    // drops ignored, so trigger is nearest while triggers count, and vip is next once they don't.
    EXPECT_EQ(Physics::Raycast(ray)->collider.Get(), &trigger);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider.Get(), &vip);
    Physics::SetQueriesHitTriggers(true);
    // Trigger is nearer and is being hit again, but it sits on the default layer, so the mask for
    // layer 9 alone leaves only vip.
    EXPECT_EQ(Physics::Raycast(ray, 100.0f, Layers::Mask({"Customer"}))->collider.Get(), &vip);
    // kEverything includes the ignored layer, hence 3 here and 2 with the default mask below.
    EXPECT_EQ(Physics::RaycastAll(ray, 100.0f, Layers::kEverything).size(), 3u);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
}

TEST_F(PhysicsTest, AnOrientedBoxIsHitByItsTrueShape) {
    // A 2 x 2 x 2 box turned 45 degrees about y: its corner points at the ray's origin.
    auto& box = Make<BoxCollider>("box", {0, 0, 10});
    box.size = {2, 2, 2};
    box.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    // The half diagonal of a 2 x 2 square is sqrt(2), so the corner stands at about 8.586. For the
    // ray at x 1.3 below, the turned box starts only at about 9.886, while its bounds start at
    // 8.586: a limit of 8.75 would hit the bounds but not the box.
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    // Beside the corner, inside the axis-aligned bounds but outside the turned box.
    EXPECT_FALSE(Physics::Raycast(Ray({1.3f, 0, 0}, {0, 0, 1}), 8.75f).has_value());
    // The bounds widen with the turn to sqrt(2) in x; y stays 1 because the turn is about y.
    const engine::Bounds b = box.bounds();
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    // Scale counts: stretched along its own z it reaches further.
    box.transform().SetRotation(Quaternion::identity);
    // The half depth becomes 1 x 3 = 3, so the near face moves to 10 - 3 = 7.
    box.transform().SetLocalScale({1, 1, 3});
    EXPECT_NEAR(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}))->distance, 7.0f, 1e-5f);
}

TEST_F(PhysicsTest, ClosestPointAndBoundsFollowTheWorldTransform) {
    auto& sphere = Make<SphereCollider>("sphere", {1, 0, 0});
    sphere.radius = 1.0f;
    sphere.transform().SetLocalScale({1, 3, 2});  // radius scaled by the largest axis
    // The radius is 1 x max(1, 3, 2) = 3 in each direction: a scaled sphere stays a sphere, so x
    // reaches 3 although the x scale is 1.
    EXPECT_FLOAT_EQ(sphere.bounds().extents.x, 3.0f);
    EXPECT_TRUE(sphere.ClosestPoint({1, 10, 0}) == Vector3(1, 3, 0));
    EXPECT_TRUE(sphere.ClosestPoint({1.5f, 0, 0}) == Vector3(1.5f, 0, 0));  // inside: unchanged

    auto& box = Make<BoxCollider>("box", {0, 0, 0});
    box.center = {0, 1, 0};
    box.size = {2, 2, 2};
    // The centre offset puts the box at x from -1 to 1 and y from 0 to 2. The point is clamped
    // axis by axis: x 5 to 1, y 5 to 2, and z stays 0.
    EXPECT_TRUE(box.ClosestPoint({5, 5, 0}) == Vector3(1, 2, 0));
    EXPECT_TRUE(box.bounds().center == Vector3(0, 1, 0));

    auto& capsule = Make<CapsuleCollider>("capsule", {0, 0, 0});
    capsule.direction = CapsuleCollider::Direction::X;  // radius 0.5, height 2: segment x in [-0.5, 0.5]
    // Beyond the end of the segment the round cap counts: 0.5 of segment plus 0.5 of radius gives
    // 1. Beside the segment, as in the next check, x is kept and y stops at the radius.
    EXPECT_TRUE(capsule.ClosestPoint({3, 0, 0}) == Vector3(1, 0, 0));
    EXPECT_TRUE(capsule.ClosestPoint({0.25f, 2, 0}) == Vector3(0.25f, 0.5f, 0));
    EXPECT_FLOAT_EQ(capsule.bounds().extents.x, 1.0f);
    EXPECT_FLOAT_EQ(capsule.bounds().extents.y, 0.5f);
}

TEST_F(PhysicsTest, TriggersEnterStayAndExit) {
    auto& area = Make<BoxCollider>("area", {0, 0, 0});
    area.isTrigger = true;
    area.object().AddComponent<Recorder>();
    auto& walker = Make<SphereCollider>("walker", {5, 0, 0});
    walker.object().AddComponent<Recorder>();

    FixedStep();
    EXPECT_TRUE(Take().empty());
    // The box reaches x 0.5 and the sphere's radius is 0.5, so they touch at a distance of 1.0.
    // 0.9 overlaps and 1.1 further down does not.
    walker.transform().SetPosition({0.9f, 0, 0});
    FixedStep();
    // Each side hears about the other, and area, created first, is told first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter area<walker", "enter walker<area"}));
    FixedStep();
    FixedStep();
    // Two steps without movement give two rounds of stay and no second enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"stay area<walker", "stay walker<area", "stay area<walker",
                                                "stay walker<area"}));
    walker.transform().SetPosition({1.1f, 0, 0});
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit area<walker", "exit walker<area"}));
    FixedStep();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, TwoSolidCollidersNeverPairAndNoRigidbodyIsNeeded) {
    Make<BoxCollider>("a", {0, 0, 0}).object().AddComponent<Recorder>();
    // The boxes overlap by half a unit, so the silence comes from neither being a trigger and not
    // from a lack of contact.
    Make<BoxCollider>("b", {0.5f, 0, 0}).object().AddComponent<Recorder>();
    FixedStep();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, NoExitWhenAColliderIsDestroyedDisabledOrDeactivated) {
    auto& area = Make<BoxCollider>("area", {0, 0, 0});
    area.isTrigger = true;
    area.object().AddComponent<Recorder>();
    // The three guests carry no Recorder, so only area's side is logged, in the order the guests
    // were created.
    auto& doomed = Make<SphereCollider>("doomed", {0, 0, 0});
    auto& sleeper = Make<SphereCollider>("sleeper", {0, 0.2f, 0});
    auto& hidden = Make<SphereCollider>("hidden", {0, -0.2f, 0});
    FixedStep();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"enter area<doomed", "enter area<sleeper", "enter area<hidden"}));

    // Three ways to leave without moving apart. Each pair must be forgotten without an exit, and
    // the step after them must log nothing.
    engine::DestroyImmediate(doomed.object());
    sleeper.SetEnabled(false);
    hidden.object().SetActive(false);
    FixedStep();
    EXPECT_TRUE(Take().empty());

    // Back again: a fresh enter, not a stay.
    sleeper.SetEnabled(true);
    hidden.object().SetActive(true);
    FixedStep();
    // Neither collider moved while it was off, so an enter here shows that the old pairs were
    // really dropped.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter area<sleeper", "enter area<hidden"}));

    // A deferred destroy reads alive until the end-of-frame sweep, then the pair is dropped silently.
    engine::Destroy(sleeper.object());
    // The destroy was asked for before this step, yet sleeper still gets its stay in it; only the
    // following step goes without.
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"stay area<sleeper", "stay area<hidden"}));
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"stay area<hidden"}));
}

TEST_F(PhysicsTest, ADisableAndEnableBetweenStepsStillCountsAsANewPair) {
    auto& area = Make<SphereCollider>("area", {0, 0, 0});
    area.isTrigger = true;
    area.object().AddComponent<Recorder>();
    auto& visitor = Make<SphereCollider>("visitor", {0.5f, 0, 0});
    FixedStep();
    // Throws away the first enter so that it can't be mistaken for the one expected at the end.
    Take();
    // No step runs between the two calls, so the overlap and the enabled flag look the same at
    // both steps. The pair must still be treated as ended and begun again, which comparing
    // overlaps alone would miss.
    visitor.SetEnabled(false);
    visitor.SetEnabled(true);
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter area<visitor"}));
}

TEST_F(PhysicsTest, TriggerOverlapUsesTheExactShapes) {
    // A turned box whose axis-aligned bounds reach the sphere, while the box itself does not.
    auto& box = Make<BoxCollider>("box", {0, 0, 0});
    box.isTrigger = true;
    box.size = {2, 2, 2};
    box.transform().SetRotation(Quaternion::Euler(0, 0, 45));
    box.object().AddComponent<Recorder>();
    // The turned box holds the points with |x| + |y| up to about 1.414. The ball's centre is (2.6
    // - 1.414) / 1.414, about 0.84, from its face, well over the radius of 0.2, though both bounds
    // overlap.
    auto& ball = Make<SphereCollider>("ball", {1.3f, 1.3f, 0});
    ball.radius = 0.2f;
    auto& slab = Make<BoxCollider>("slab", {1.35f, 1.35f, 0});  // corner to corner, also outside
    slab.size = {0.3f, 0.3f, 0.3f};
    FixedStep();
    EXPECT_TRUE(Take().empty());
    // At (0.8, 0.8) the centre is about 0.13 from the face, inside the radius of 0.2. The slab's
    // nearest corner moves to (0.65, 0.65), whose sum of 1.3 is below 1.414, so it is inside the
    // box.
    ball.transform().SetPosition({0.8f, 0.8f, 0});
    slab.transform().SetPosition({0.8f, 0.8f, 0.5f});
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter box<ball", "enter box<slab"}));

    auto& pill = Make<CapsuleCollider>("pill", {0, 3.2f, 0});  // y in [2.2, 4.2]
    pill.isTrigger = true;
    pill.object().AddComponent<Recorder>();
    auto& top = Make<SphereCollider>("top", {0, 4.5f, 0});  // radius 0.5 reaches 4.0
    FixedStep();
    auto got = Take();
    // Searched for and not compared whole, because box still overlaps ball and slab and its stay
    // events are in the same log.
    EXPECT_NE(std::find(got.begin(), got.end(), "enter pill<top"), got.end());
    (void)top;
}

TEST_F(PhysicsTest, ListenerExceptionsAreGuardedAndTheRestStillHear) {
    struct Thrower : engine::Component, engine::TriggerListener {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    auto& area = Make<SphereCollider>("area", {0, 0, 0});
    area.isTrigger = true;
    // Added ahead of the Recorder on the same object, so an exception that ended the dispatch
    // would keep the Recorder from hearing the enter. The message must reach the console as an
    // error.
    area.object().AddComponent<Thrower>();
    area.object().AddComponent<Recorder>();
    Make<SphereCollider>("guest", {0.1f, 0, 0});
    FixedStep();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter area<guest"}));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(PhysicsTest, CollidersAreAuthoredThroughTheRegistry) {
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    // Must run before the lookups below, whose results are dereferenced without a check.
    engine::RegisterTypes(types);
    SceneObject& o = world.CreateObject("shelf");
    // The registry creates components by type name; the cast yields null if what it made is not a
    // BoxCollider.
    auto* box = dynamic_cast<BoxCollider*>(types.Find("engine.BoxCollider")->CreateComponentOn(o));
    ASSERT_NE(box, nullptr);
    const engine::TypeInfo& info = *types.Find("engine.BoxCollider");
    // The thin y of 0.01 must be kept as given and not raised to some minimum, as the read further
    // down confirms.
    EXPECT_TRUE(info.SetField(*box, "size", engine::FieldValue(Vector3(2, 0.01f, 1))).ok());
    EXPECT_TRUE(info.SetField(*box, "isTrigger", engine::FieldValue(true)).ok());
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->size.y, 0.01f);
    auto* body = types.Find("engine.Rigidbody")->CreateComponentOn(o);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(
        types.Find("engine.Rigidbody")->SetField(*body, "isKinematic", engine::FieldValue(true)).ok());
    EXPECT_TRUE(o.GetComponent<engine::Rigidbody>()->isKinematic);
    // A run-time collider joins raycasts at once.
    EXPECT_EQ(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}))->collider.Get(), box);
}

}  // namespace
