// The panel dragger and the shape draggers, driven as a player drives them: a DragTarget reads the pointer
// from input snapshots under the top-down camera, and the target lands where the area puts it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/scalar_math.h"
#include "framework/mechanics/input/circle_dragger.h"
#include "framework/mechanics/input/cylinder_dragger.h"
#include "framework/mechanics/input/drag_target.h"
#include "framework/mechanics/input/oval_dragger.h"
#include "framework/mechanics/input/rectangle_dragger.h"
#include "framework/mechanics/input/rectangle_dragger_ex.h"
#include "framework/mechanics/input/sphere_dragger.h"
#include "tests/framework/mechanics/input/mechanics_fixture.h"

namespace {

using engine::Vector3;
using mech_test::ExpectNear;
using mech_test::Px;

// Arc length of a quarter turn at radius 0.5, that is 0.5 x pi / 2. The curved draggers read a
// flat offset as a length along their surface, so this is how far x can go from the top line
// before it is clamped.
constexpr float kQuarterPi = 0.785398f;

// Reads the target's x at the moment of the call, so a callback that uses it records whether the
// target had already been placed. The -99.0 stands for no target and shows up as a readable
// mismatch in the log.
std::string PlacedAt(const char* what, const Lum::PanelDragger& area) {
    return fmt::format("{} {:.1f}", what, area.Target() != nullptr ? area.Target()->position().x : -99.0f);
}

// One row of a table test. The pointer is given as a world point on the ground and is turned into
// a pixel when the row runs.
struct PixelCase {
    const char* what;
    float x, z;      // world point under the pointer
    Vector3 place;   // where the target lands
    Vector3 up;      // its up axis
};

// Input takes the full path: a mouse or touch frame is read by the DragTarget on Thing, which
// drives the dragger on Area, which in turn places Thing. The three pointers belong to the latest
// MakeDragger call.
class DraggerTest : public mech_test::MechanicsTest {
  protected:
    template <typename D>
    D& MakeDragger() {
        // Every call adds a new area and a new thing to the same world and points the members at
        // them. Earlier pairs stay in the world, so a test that calls this more than once switches
        // the old pair off first.
        engine::SceneObject& area = world.CreateObject("Area");
        D& d = area.AddComponent<D>();
        dragger = &d;
        thing = &world.CreateObject("Thing");
        drag = &thing->AddComponent<Lum::DragTarget>();
        drag->dragger = engine::Ref<Lum::PanelDragger>(d);
        Step();
        return d;
    }
    // Press at one pixel and release there: where the area put the target.
    Vector3 PressAt(engine::Vector2 p) {
        Mouse(p, true);
        // The position is read between press and release, while the drag is still on, so it shows
        // what the press did.
        const Vector3 at = thing->transform().position();
        Mouse(p, false);
        return at;
    }

    // The same object is used for all rows and keeps its place between them. That does not disturb
    // the results, because an absolute begin snaps the target to the pointer.
    void RunTable(const std::vector<PixelCase>& cases) {
        for (const PixelCase& c : cases) {
            const Vector3 at = PressAt(Px(c.x, c.z));
            ExpectNear(at, c.place, 1e-4f, c.what);
            ExpectNear(thing->transform().up(), c.up, 1e-4f, c.what);
        }
    }

    Lum::PanelDragger* dragger = nullptr;
    engine::SceneObject* thing = nullptr;
    Lum::DragTarget* drag = nullptr;
};

// The disc has radius 0.5. A point outside is pulled in along its own direction: (3, 4) has length
// 5 and is scaled by 0.1 to (0.3, 0.4), so the ratio of the axes is kept.
TEST_F(DraggerTest, ACircleClampsThePointerOntoItsDisc) {
    MakeDragger<Lum::CircleDragger>();
    RunTable({{"inside", 0.1f, 0.2f, {0.1f, 0, 0.2f}, {0, 1, 0}},
              {"on the rim", 0.5f, 0, {0.5f, 0, 0}, {0, 1, 0}},
              {"far out along (3, 4)", 3, 4, {0.3f, 0, 0.4f}, {0, 1, 0}},
              {"far out behind", 0, -30, {0, 0, -0.5f}, {0, 1, 0}},
              {"the centre", 0, 0, {0, 0, 0}, {0, 1, 0}}});
}

TEST_F(DraggerTest, AnOvalFollowsItsCurveAroundTheCentre) {
    auto& oval = MakeDragger<Lum::OvalDragger>();
    // The curve gives the share of the radius 0.5 for each fraction of a full turn, from forward
    // through right. Right is at 0.25, where the share 0.5 gives a reach of 0.25. Left is at 0.75
    // with share 1, so it reaches the full 0.5. The point at 0.2 to the right lies within 0.25 and
    // is left alone.
    oval.curve = engine::Curve{{0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 1.0f}, {1.0f, 1.0f}};
    RunTable({{"far ahead", 0, 10, {0, 0, 0.5f}, {0, 1, 0}},
              {"far right", 10, 0, {0.25f, 0, 0}, {0, 1, 0}},
              {"far left", -10, 0, {-0.5f, 0, 0}, {0, 1, 0}},
              {"inside, to the right", 0.2f, 0, {0.2f, 0, 0}, {0, 1, 0}}});
}

TEST_F(DraggerTest, ARectangleClampsEachAxis) {
    auto& rect = MakeDragger<Lum::RectangleDragger>();
    // rectSize holds full widths, so the limits are 1 on x and 0.5 on z. Each axis is cut by
    // itself: (5, -5) becomes (1, -0.5) and does not keep its direction.
    rect.rectSize = {2, 1};
    RunTable({{"inside", 0.3f, -0.2f, {0.3f, 0, -0.2f}, {0, 1, 0}},
              {"on the corner", 1, 0.5f, {1, 0, 0.5f}, {0, 1, 0}},
              {"far out", 5, -5, {1, 0, -0.5f}, {0, 1, 0}}});
}

// Pointer x is an arc length and z runs straight along the axis, with a limit of 0.5 to either
// side. The target's up axis is the outward normal, so it tilts with the arc but not with z.
TEST_F(DraggerTest, ACylinderWrapsTheArcAroundItsAxisAndTurnsTheTarget) {
    MakeDragger<Lum::CylinderDragger>();
    // An arc of 0.3 at radius 0.5 is an angle of 0.3 / 0.5 = 0.6 radians from the top line.
    const float s = std::sin(0.6f), c = std::cos(0.6f);
    RunTable({{"the top line", 0, 0.2f, {0, 0.5f, 0.2f}, {0, 1, 0}},
              {"an arc of 0.3", 0.3f, 0, {0.5f * s, 0.5f * c, 0}, {s, c, 0}},
              {"the arc's end", kQuarterPi, 0, {0.5f, 0, 0}, {1, 0, 0}},
              {"beyond the arc's other end", -3, 0, {-0.5f, 0, 0}, {-1, 0, 0}},
              {"beyond the height", 0, 2, {0, 0.5f, 0.5f}, {0, 1, 0}}});
}

// Here both pointer axes bend round the surface, so an offset ahead tilts the up axis towards z
// just as one to the right tilts it towards x.
TEST_F(DraggerTest, ASpherePutsTheTargetOnItsSurfaceFacingOut) {
    MakeDragger<Lum::SphereDragger>();
    const float s = std::sin(0.6f), c = std::cos(0.6f);
    RunTable({{"the top", 0, 0, {0, 0.5f, 0}, {0, 1, 0}},
              {"an arc of 0.3 to the right", 0.3f, 0, {0.5f * s, 0.5f * c, 0}, {s, c, 0}},
              {"an arc of 0.3 ahead", 0, 0.3f, {0, 0.5f * c, 0.5f * s}, {0, c, s}}});
    // Far right clamps the turn at 89.1 degrees: a finite point at distance r.
    for (engine::Vector2 p : {Px(30, 0), Px(-30, 0), Px(30, 30), Px(-2, 0.4f)}) {
        const Vector3 at = PressAt(p);
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        // Whatever the clamped angles are, the point has to stay on the sphere, and the up axis
        // has to be the direction from the centre to that point.
        EXPECT_NEAR(at.magnitude(), 0.5f, 1e-4f);
        ExpectNear(thing->transform().up(), at.normalized(), 1e-3f);
    }
    // atan2(x, y) measures the angle from the top towards the right. The expected 1.5550884 is
    // 89.1 degrees in radians, just short of the quarter turn.
    const Vector3 edge = PressAt(Px(30, 0));
    EXPECT_NEAR(std::atan2(edge.x, edge.y), 1.5550884f, 1e-4f);
}

TEST(ShapeRules, ClosestPointsFollowTheirRules) {
    engine::World world;
    auto& circle = world.CreateObject("c").AddComponent<Lum::CircleDragger>();
    // Input and result are in the area's local space and the height is dropped: y = 7 comes back
    // as 0.
    ExpectNear(circle.ClosestPointInAreaByLocalPosition({3, 7, 4}), {0.3f, 0, 0.4f});
    ExpectNear(circle.ClosestPointInAreaByLocalPosition({0.1f, 5, 0.1f}), {0.1f, 0, 0.1f});
    // A point this close to the centre is returned as exactly the centre, hence the exact
    // comparison.
    EXPECT_EQ(circle.ClosestPointInAreaByLocalPosition({5e-6f, 3, 0}).sqrMagnitude(), 0.0f);
    auto& rect = world.CreateObject("r").AddComponent<Lum::RectangleDragger>();
    rect.rectSize = {2, 1};
    ExpectNear(rect.ClosestPointInAreaByLocalPosition({5, 1, -5}), {1, 0, -0.5f});
    auto& cyl = world.CreateObject("y").AddComponent<Lum::CylinderDragger>();
    // The result is still flat: x is limited as an arc length of 0.5 x pi / 2, z by half the
    // height.
    ExpectNear(cyl.ClosestPointInAreaByLocalPosition({9, 1, -9}), {kQuarterPi, 0, -0.5f});
    auto& sphere = world.CreateObject("s").AddComponent<Lum::SphereDragger>();
    // zAngle is the whole opening, so 90 leaves 45 degrees to each side and an arc of 0.5 x pi /
    // 4, half of kQuarterPi. The limit on x keeps its default.
    sphere.zAngle = 90;
    ExpectNear(sphere.ClosestPointInAreaByLocalPosition({-9, 1, 9}), {-kQuarterPi, 0, kQuarterPi / 2});
}

// The holder is moved, turned and scaled by 2, and the sphere is its child, so both directions of
// the conversion have to apply the same transforms. The x values stay inside the arc limit,
// because an angle beyond it is clamped and would not come back.
TEST(ShapeRules, CurvedConversionsRoundTripInsideTheirLimits) {
    engine::World world;
    engine::SceneObject& holder = world.CreateObject("holder");
    holder.transform().SetPosition({2, 1, -3});
    holder.transform().SetEulerAngles({0, 30, 0});
    holder.transform().SetLocalScale({2, 2, 2});
    auto& cyl = holder.AddComponent<Lum::CylinderDragger>();
    auto& sphere = world.CreateObject("sphere", holder).AddComponent<Lum::SphereDragger>();
    engine::SceneObject& target = world.CreateObject("target");
    for (Lum::PanelDragger* d : std::vector<Lum::PanelDragger*>{&cyl, &sphere}) {
        d->SetTarget(&target.transform());
        // The last point has z = 0.6, past the cylinder's half height of 0.5, and still returns
        // unchanged. The conversion does not limit the height; finding the closest point does.
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(0.3f, 0, -0.2f), Vector3(-0.7f, 0, 0.45f), Vector3(0.5f, 0, 0.6f)}) {
            target.transform().SetPosition(d->ConvertLocalPositionToTargetPosition(p));
            ExpectNear(d->ConvertTargetPositionToLocalPosition(), p, 1e-4f);
        }
    }
    // A target placed by hand reads back through the angle it makes with the top line.
    cyl.SetTarget(&target.transform());
    target.transform().SetPosition(holder.transform().TransformPoint({-0.3f, 0.4f, 2}));
    // The point (-0.3, 0.4) lies 0.5 from the axis, at an angle of atan(0.3 / 0.4) = 0.6435
    // radians to the left of the top line. Times the radius that is an arc of about -0.322.
    ExpectNear(cyl.ConvertTargetPositionToLocalPosition(), {-0.5f * 0.6435011f, 0, 2});
    // An opening of 40 degrees allows 20 to each side. The target stands at about 36.9 degrees, so
    // the angle read back is cut to 20.
    cyl.angle = 40;  // the arc limit is smaller than the angle
    ExpectNear(cyl.ConvertTargetPositionToLocalPosition(), {-0.5f * 20 * engine::math::kDeg2Rad, 0, 2});
}

// With radius 0 an arc length has no angle, since it would be divided by zero. Both shapes then
// put the target at their own origin, and even the offset of 0.2 along z is not applied.
TEST(ShapeRules, ZeroRadiiMapToTheOriginAndKeepTheRotation) {
    engine::World world;
    engine::SceneObject& holder = world.CreateObject("holder");
    holder.transform().SetPosition({1, 2, 3});
    auto& cyl = holder.AddComponent<Lum::CylinderDragger>();
    auto& sphere = holder.AddComponent<Lum::SphereDragger>();
    cyl.radius = 0;
    sphere.radius = 0;
    engine::SceneObject& target = world.CreateObject("target");
    target.transform().SetEulerAngles({10, 20, 30});
    const engine::Quaternion kept = target.transform().rotation();
    for (Lum::PanelDragger* d : std::vector<Lum::PanelDragger*>{&cyl, &sphere}) {
        d->SetTarget(&target.transform());
        d->UpdateTargetTransform({0.4f, 0, 0.2f});
        ExpectNear(target.transform().position(), {1, 2, 3});
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is ignored.
        EXPECT_GT(std::fabs(engine::Quaternion::Dot(target.transform().rotation(), kept)), 0.99999f);
    }
}

// Scripted numbers replace the random ones, so each result shows which draw feeds which quantity.
// For the circle, 0.5 of the radius gives 0.25 and a quarter turn points it right; with the draws
// swapped the point would land elsewhere.
TEST(ShapeRules, RandomPointsDrawInTheirOrder) {
    engine::World world;
    auto& circle = world.CreateObject("c").AddComponent<Lum::CircleDragger>();
    auto& oval = world.CreateObject("o").AddComponent<Lum::OvalDragger>();
    oval.curve = engine::Curve{{0.0f, 1.0f}, {0.25f, 0.5f}, {1.0f, 1.0f}};
    auto& rect = world.CreateObject("r").AddComponent<Lum::RectangleDragger>();
    rect.rectSize = {2, 1};
    auto& cyl = world.CreateObject("y").AddComponent<Lum::CylinderDragger>();
    auto& sphere = world.CreateObject("s").AddComponent<Lum::SphereDragger>();
    engine::Random& random = world.random();
    // The curved shapes return the flat shadow of a surface point, so a full turn to the side
    // gives 0.5, the radius, and not the arc length 0.785. A positive turn about forward carries
    // the up axis to the left, which is why a draw of 1 gives x = -0.5.
    struct Case {
        const char* what;
        Lum::PanelDragger* dragger;
        std::vector<double> draws;
        Vector3 want;
    } cases[] = {
        {"circle: radius, then angle", &circle, {0.5, 0.25}, {0.25f, 0, 0}},
        {"oval: angle, then radius", &oval, {0.25, 1.0}, {0.25f, 0, 0}},
        {"rectangle: x, then z", &rect, {0.0, 1.0}, {-1, 0, 0.5f}},
        {"cylinder: angle, then z", &cyl, {1.0, 0.25}, {-0.5f, 0, -0.25f}},
        {"sphere: about forward", &sphere, {1.0, 0.5}, {-0.5f, 0, 0}},
        {"sphere: about right", &sphere, {0.5, 1.0}, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        random.Script(c.draws);
        ExpectNear(c.dragger->RandomLocalPositionInArea(), c.want, 1e-5f, c.what);
        // Nothing may be left over: a shape that drew fewer numbers than scripted would pass its
        // surplus on to the next case.
        EXPECT_EQ(random.scriptedCount(), 0u) << c.what;
    }
}

// A relative begin stores the offset between pointer and target, here (2, 1), and adds it to later
// pointer positions. An absolute begin has no such offset and moves the target to the pointer at
// once.
TEST_F(DraggerTest, RelativeBeginsKeepTheTargetAbsoluteOnesSnapIt) {
    auto& rect = MakeDragger<Lum::RectangleDragger>();
    rect.rectSize = {4, 4};
    thing->transform().SetPosition({1, 0, 1});
    rect.isRelative = true;
    Mouse(Px(-1, 0), true);
    ExpectNear(thing->transform().position(), {1, 0, 1});
    Mouse(Px(-0.5f, 0.5f), true);  // moves with the pointer, offset kept
    ExpectNear(thing->transform().position(), {1.5f, 0, 1.5f});
    Mouse(Px(-0.5f, 0.5f), false);
    // The limit is 2 on each axis, so (9, 9) is cut to (2, 2). The pointer at the centre has no
    // pull on it.
    thing->transform().SetPosition({9, 0, 9});  // outside: only clamped in
    Mouse(Px(0, 0), true);
    ExpectNear(thing->transform().position(), {2, 0, 2});
    Mouse(Px(0, 0), false);
    rect.isRelative = false;
    Mouse(Px(-1, 0.5f), true);
    ExpectNear(thing->transform().position(), {-1, 0, 0.5f});
}

TEST_F(DraggerTest, DragScaleMultipliesTheMovementPerAxis) {
    auto& area = MakeDragger<Lum::PanelDragger>();
    // The second component scales movement along z, not height. The pointer moves by (1, 1) from
    // the press, so the target moves by 2 and 0.5.
    area.dragScale = {2, 0.5f};
    Mouse(Px(0, 0), true);
    Mouse(Px(1, 1), true);
    ExpectNear(thing->transform().position(), {2, 0, 0.5f});
}

// The share covered is 3 x frame time, at most 1. The second move goes from 0.3 by 0.3 of the
// remaining 1.7, to 0.81. Frames of 1 s and 2.5 s would give 3 and 7.5, and the cap makes the
// target land on the pointer without overshooting.
TEST_F(DraggerTest, SmoothingCoversItsShareOfTheWayPerFrame) {
    auto& area = MakeDragger<Lum::PanelDragger>();
    area.isLerpPos = true;
    Mouse(Px(0, 0), true);
    Mouse(Px(1, 0), true, 0.1);  // 3 per second x 0.1 s
    EXPECT_NEAR(thing->transform().position().x, 0.3f, 1e-5f);
    Mouse(Px(2, 0), true, 0.1);
    EXPECT_NEAR(thing->transform().position().x, 0.3f + (2 - 0.3f) * 0.3f, 1e-5f);
    Mouse(Px(3, 0), true, 1.0);
    EXPECT_NEAR(thing->transform().position().x, 3.0f, 1e-5f);
    Mouse(Px(4, 0), true, 2.5);
    EXPECT_NEAR(thing->transform().position().x, 4.0f, 1e-5f);
}

// The pointer overshoots the edge by 2. With the realtime offset the pair (target 1, pointer 3)
// becomes the new reference, so moving back by 0.5 pulls the target to 0.5. Without it the offset
// from the press still holds, and 2.5 is past the edge, so the target stays at 1.
TEST_F(DraggerTest, TheRealtimeOffsetLetsABackTrackingPointerPullAtOnce) {
    for (bool realtime : {true, false}) {
        auto& rect = MakeDragger<Lum::RectangleDragger>();
        rect.rectSize = {2, 1};
        rect.isRelative = true;
        rect.isRealtimeOffset = realtime;
        thing->transform().SetPosition({0, 0, 0});
        Mouse(Px(0, 0), true);
        Mouse(Px(3, 0), true);  // beyond the edge at x = 1
        EXPECT_NEAR(thing->transform().position().x, 1.0f, 1e-5f);
        Mouse(Px(2.5f, 0), true);
        EXPECT_NEAR(thing->transform().position().x, realtime ? 0.5f : 1.0f, 1e-5f) << realtime;
        Mouse(Px(2.5f, 0), false);
        // Both passes share one world, so the first pair is switched off to keep it from reacting
        // to the second pass's input.
        rect.object().SetActive(false);
        thing->SetActive(false);
    }
}

// The logged x values are those of the current frame, which shows that the target is placed before
// its callback runs. At the end the target is still set, so a handler can use it.
TEST_F(DraggerTest, CallbacksRunAfterPlacingAndEndSeesTheTarget) {
    auto& area = MakeDragger<Lum::RectangleDragger>();
    std::vector<std::string> log;
    area.OnDragBegin = [&] { log.push_back(PlacedAt("begin", area)); };
    area.OnDragUpdate = [&] { log.push_back(PlacedAt("update", area)); };
    area.OnDragEnd = [&] { log.push_back(std::string("end ") + (area.Target() == &thing->transform() ? "T" : "-")); };
    Mouse(Px(0.1f, 0), true);
    Mouse(Px(0.2f, 0), true);
    Mouse(Px(0.2f, 0), true);  // not moved: no update
    Mouse(Px(0.2f, 0), false);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 0.1", "update 0.2", "end T"}));
    EXPECT_FALSE(area.IsDragging());
    Mouse(Px(0.3f, 0), false);  // idle: nothing more
    EXPECT_EQ(log.size(), 3u);
}

// The drag is handed to another object before that one is destroyed. Destroying Thing itself would
// also take away the DragTarget that passes the pointer on. The next frame drops the drag without
// OnDragEnd, and the later release does not call it either.
TEST_F(DraggerTest, ATargetDestroyedMidDragEndsItSilently) {
    auto& area = MakeDragger<Lum::PanelDragger>();
    int ends = 0;
    area.OnDragEnd = [&] { ++ends; };
    engine::SceneObject& other = world.CreateObject("Other");
    Mouse(Px(0, 0), true);
    area.SetTarget(&other.transform());
    engine::Destroy(other);
    Mouse(Px(1, 0), true);
    EXPECT_FALSE(area.IsDragging());
    Mouse(Px(1, 0), false);
    EXPECT_EQ(ends, 0);
}

// The rays run along the plane and never meet it, so there is no new point to use. Before any hit
// the last projection is the local origin, which is the area's position (1, 0, 1).
TEST_F(DraggerTest, APointerRayParallelToThePlaneKeepsTheLastProjection) {
    auto& area = MakeDragger<Lum::PanelDragger>();
    area.transform().SetPosition({1, 0, 1});
    area.transform().SetEulerAngles({90, 0, 0});  // its plane stands edge-on to the camera
    Mouse(Px(3, 2), true);
    const Vector3 p = thing->transform().position();
    // Finite values are asserted first, since dividing by a zero slope would give infinity or NaN.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    ExpectNear(p, {1, 0, 1});  // the last projection: the local origin
    Mouse(Px(4, 1), true);
    ExpectNear(thing->transform().position(), {1, 0, 1});
}

// After the begin, updates add the change of the pointer since the previous update. The first one
// has nothing to compare with, so it just records the pointer, and the 0.2 moved up to then is not
// applied. The next adds (0.1, 0.2) to give (0.3, 0.3).
TEST_F(DraggerTest, TheDeltaRectangleSeedsItsFirstUpdate) {
    auto& ex = MakeDragger<Lum::RectangleDraggerEx>();
    ex.rectSize = {4, 4};
    thing->transform().SetParent(&ex.transform(), false);
    Mouse(Px(0.2f, 0.1f), true);
    ExpectNear(thing->transform().localPosition(), {0.2f, 0, 0.1f});
    Mouse(Px(0.4f, 0.1f), true);  // seeds the current position: nothing moves
    ExpectNear(thing->transform().localPosition(), {0.2f, 0, 0.1f});
    Mouse(Px(0.5f, 0.3f), true);
    ExpectNear(thing->transform().localPosition(), {0.3f, 0, 0.3f});
    // The pointer moves 8.5 on x and the target goes from 0.3 to 8.8, far past the half width of
    // 2.
    Mouse(Px(9, 0.3f), true);  // deltas are not clamped
    ExpectNear(thing->transform().localPosition(), {8.8f, 0, 0.3f});
    Mouse(Px(9, 0.3f), false);
    // The release returns the recorded position to zero, and that lets the next drag record its
    // start afresh.
    EXPECT_EQ(ex.m_currentPos.sqrMagnitude(), 0.0f);
    Mouse(Px(1, 1), true);
    Mouse(Px(1.5f, 1), true);  // a new drag seeds again
    ExpectNear(thing->transform().localPosition(), {1, 0, 1});
}

// The same path is played once by mouse and once by touch. Smoothing is on, so each position
// depends on the ones before it, and a lost or extra update in either run would show in the rest
// of the list.
TEST_F(DraggerTest, ADragOnAPhoneKindGivesTheSamePositions) {
    const std::vector<engine::Vector2> path = {Px(0, 0), Px(0.2f, 0.1f), Px(0.6f, -0.3f), Px(3, 3)};
    auto run = [&](bool phone) {
        auto& circle = MakeDragger<Lum::CircleDragger>();
        circle.isLerpPos = true;
        std::vector<Vector3> seen;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (phone)
                Touches({T(0, path[i], i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved)});
            else
                Mouse(path[i], true);
            seen.push_back(thing->transform().position());
        }
        if (phone)
            Touches({T(0, path.back(), engine::TouchPhase::Ended)});
        else
            Mouse(path.back(), false);
        EXPECT_FALSE(circle.IsDragging());
        // The pair of the first run is switched off so that it takes no part in the second.
        circle.object().SetActive(false);
        thing->SetActive(false);
        return seen;
    };
    const std::vector<Vector3> desktop = run(false);
    // The switch comes after the mouse run, so that run still uses the fixture's starting
    // platform.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    const std::vector<Vector3> phone = run(true);
    ASSERT_EQ(desktop.size(), phone.size());
    for (std::size_t i = 0; i < desktop.size(); ++i) ExpectNear(phone[i], desktop[i], 1e-6f);
    // Two lists that stayed at the origin would also match, so this checks that the target did
    // move.
    EXPECT_GT(desktop.back().x, 0.1f);
}

}  // namespace
