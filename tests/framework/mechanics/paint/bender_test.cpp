// The bender: the three axis formulas, the guards, exact restoring; the bender move: the side test, the
// rounding of the ease and one ease at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/input.h"
#include "framework/mechanics/paint/orv_bender.h"
#include "framework/mechanics/paint/orv_bender_move.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Vector3;
using paint_test::kDt;

// The table's literals are rounded to four decimals: 2 * cos(0.5) - 2 is -0.24483 and is written
// as -0.2448. Exact comparison would therefore fail on correct results.
constexpr float kTrig = 1e-4f;

TEST(OrvBenderTest, BendVertexTable) {
    engine::World world;
    auto& bender = world.CreateObject("bristle").AddComponent<OrvBender>();
    using D = OrvBender::Direction_;
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    struct Case {
        const char* what;
        D axis;
        bool mirrored;
        Vector3 v;
        float value;
        Vector3 expected;
    };
    // The expected values follow from a circle of radius 1 / value, so 0.5 gives radius 2. The
    // coordinate along the axis times the value is the angle, and the offset across it adds to the
    // radius: x = 1 gives 2 + 1 = 3, hence 3c - 2 and 3s. The third coordinate passes through. At
    // value 0 the radius would be infinite, so that row expects the input back.
    const std::vector<Case> cases = {
        {"Y: the edge case", D::Y, false, {0, 1, 0}, 0.5f, {-0.2448f, 0.9589f, 0}},
        {"Y: x offsets the radius", D::Y, false, {1, 1, 0.3f}, 0.5f, {3 * c - 2, 3 * s, 0.3f}},
        {"X: along z", D::X, false, {0, 0.2f, 1}, 0.5f, {2 * c - 2, 0.2f, 2 * s}},
        {"Z: along x", D::Z, false, {1, 0.2f, 0}, 0.5f, {2 * s, 0.2f, 2 * c - 2}},
        {"negative value bends the other side", D::Y, false, {0, 1, 0}, -0.5f, {2 - 2 * c, 2 * s, 0}},
        {"value 0", D::Y, false, {0.3f, 1, 0.2f}, 0, {0.3f, 1, 0.2f}},
        {"below the plane, not mirrored", D::Y, false, {0, -1, 0}, 0.5f, {0, -1, 0}},
        {"below the plane, mirrored", D::Y, true, {0, -1, 0}, 0.5f, {2 * c - 2, -2 * s, 0}},
    };
    for (const Case& k : cases) {
        // One bender serves the whole table, so both fields are set again for each row and nothing
        // carries over from the row before.
        bender.ppBendDirection = k.axis;
        bender.mirrored = k.mirrored;
        const Vector3 r = bender.BendVertex(k.v, k.value);
        EXPECT_NEAR(r.x, k.expected.x, kTrig) << k.what;
        EXPECT_NEAR(r.y, k.expected.y, kTrig) << k.what;
        EXPECT_NEAR(r.z, k.expected.z, kTrig) << k.what;
    }
}

// A thin upright strip with a bender on it. The mesh is set before the bender is added, and the
// bender already holds its vertices in m_originalVertices when the constructor returns.
struct Bristle {
    paint_test::Registered<engine::Mesh> source;
    engine::SceneObject* obj = nullptr;
    OrvBender* bender = nullptr;
    explicit Bristle(engine::World& world, bool updateEveryFrame = false) : source(world) {
        source.SetName("bristle");
        paint_test::MakeLattice(source, 1, 4, 0.2f, 1);
        std::vector<Vector3> upright;
        // Under the Y formula the angle grows with y, so a sheet lying flat at y = 0 would not
        // bend at all.
        for (const Vector3& v : source.vertices) upright.emplace_back(v.x, v.z, 0.0f);  // stands along y
        EXPECT_TRUE(source.SetVertices(upright));
        engine::BuildScope scope(world);
        obj = &world.CreateObject("bristle");
        obj->AddComponent<engine::MeshFilter>().sharedMesh = source;
        bender = &obj->AddComponent<OrvBender>();
        bender->updateEveryFrame = updateEveryFrame;
    }
    // The mesh the bends are written to. The tests compare it with source to tell the filter's own
    // copy from the shared one.
    engine::Mesh& mesh() { return *obj->GetComponent<engine::MeshFilter>()->mesh(); }
};

TEST(OrvBenderTest, BendingStartsFromTheCapturedShapeAndZeroRestoresIt) {
    engine::World world;
    Bristle b(world);
    const std::vector<Vector3> straight = b.source.vertices;
    ASSERT_EQ(b.bender->m_originalVertices, straight);
    b.bender->BendObjectByValue(0.5f);
    EXPECT_NE(b.mesh().vertices, straight);
    const std::vector<Vector3> once = b.mesh().vertices;
    b.bender->BendObjectByValue(0.5f);
    // Exact equality holds because a bend is computed from the captured vertices, not from the
    // last result. Bending the bent mesh again would move it further.
    EXPECT_EQ(b.mesh().vertices, once) << "bends do not accumulate";
    b.bender->BendObjectByValue(0);
    EXPECT_EQ(b.mesh().vertices, straight) << "exactly";
    EXPECT_EQ(b.source.vertices, straight) << "the shared mesh is never written";
    b.bender->BendObjectByValue(std::numeric_limits<float>::infinity());
    // The refused infinity leaves the 0 stored by the call before it.
    EXPECT_EQ(b.bender->bendValue, 0.0f);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "BendObjectByValue"), 1u);

    // With updateEveryFrame the next frame bends.
    Bristle every(world, true);
    every.bender->BendObjectByValue(0.5f);
    // In this mode the call changes no vertices by itself; the bend shows after the next Step. The
    // later comparison with once works across two objects because both strips are built alike and
    // bent by the same 0.5.
    EXPECT_EQ(every.mesh().vertices, straight);
    world.Step(kDt);
    EXPECT_EQ(every.mesh().vertices, once);

    // Without a filter nothing is captured and nothing happens.
    auto& bare = world.CreateObject("bare").AddComponent<OrvBender>();
    bare.BendObjectByValue(0.5f);
    EXPECT_TRUE(bare.m_originalVertices.empty());
}

struct Pen {
    Bristle bristle;
    OrvBenderMove* move = nullptr;
    // The bender updates every frame here, so a bendValue written by the move or its ease reaches
    // the mesh without a call to BendObjectByValue.
    explicit Pen(engine::World& world) : bristle(world, true) {
        move = &bristle.obj->AddComponent<OrvBenderMove>();
    }
};

// A press is Hold(true) followed by a Step, a release Hold(false) followed by a Step. The move
// needs both frames to see the button change.
void Hold(bool held) {
    engine::InputSnapshot s;
    s.mouseButtons[0] = held;
    engine::Input::SetSnapshot(s);
}

TEST(OrvBenderMoveTest, SideOfTheReferenceSetsTheBend) {
    engine::World world;
    Pen pen(world);
    struct Case {
        const char* what;
        Vector3 reference;  // tool at the origin facing +z
        float expected;
    };
    // Past the dead zone the bend is a fixed 0.3 with the sign of the side, not a measure of the
    // distance. The limit lies between 0.02, which still counts as inside, and 0.03.
    const std::vector<Case> cases = {
        {"reference to the right", {0.03f, 0, 0}, 0.3f},
        {"reference to the left", {-0.03f, 0, 0}, -0.3f},
        {"ahead, no sideways offset", {0, 0, 1}, 0.2f},
        {"within the dead zone", {0.02f, 0, 0}, 0.2f},
    };
    for (const Case& k : cases) {
        // Starting from 0.2, which is neither 0.3 nor -0.3, shows whether CheckSide wrote the
        // value or left it alone. KillAll keeps a running ease from changing it.
        pen.bristle.bender->bendValue = 0.2f;
        engine::tween::KillAll();
        pen.move->CheckSide(k.reference);
        EXPECT_FLOAT_EQ(pen.bristle.bender->bendValue, k.expected) << k.what;
    }
    // Turned to face +x, the sides turn with it.
    pen.bristle.obj->transform().SetEulerAngles({0, 90, 0});
    // Facing +x, the tool has -z on its right, so this reference counts as right and gives +0.3.
    // The last row left 0.2, so the 0.3 is newly written.
    pen.move->CheckSide({0, 0, -0.03f});
    EXPECT_FLOAT_EQ(pen.bristle.bender->bendValue, 0.3f);
}

// Of the rounding pairs, 0.125 is the telling one: 12.5 goes to the even 12, where rounding away
// from zero would give 13. 0.135 ends at 0.14 either way.
TEST(OrvBenderMoveTest, TheEaseStoresTwoDecimalsHalvesToEven) {
    engine::World world;
    Pen pen(world);
    pen.bristle.bender->bendValue = 0.3f;
    pen.move->ResetPen();
    ASSERT_TRUE(pen.move->m_tweenPen.IsActive());
    std::vector<float> seen;
    // The handle turns false when the ease completes, which ends the loop. The limit of 60 steps
    // keeps an ease that never ends from hanging the run.
    for (int i = 0; i < 60 && pen.move->m_tweenPen; ++i) {
        world.Step(kDt);
        seen.push_back(pen.bristle.bender->bendValue);
    }
    EXPECT_FALSE(pen.move->m_tweenPen) << "cleared on completion";
    EXPECT_EQ(pen.bristle.bender->bendValue, 0.0f);
    for (float v : seen) EXPECT_NEAR(v * 100, std::round(v * 100), 1e-3f) << v;
    // The rounding the ease stores.
    for (const auto& [v, stored] : {std::pair{0.127f, 0.13f}, {0.125f, 0.12f}, {0.135f, 0.14f}, {-0.125f, -0.12f}})
        EXPECT_FLOAT_EQ(OrvBenderMove::RoundBend(v), stored) << v;
}

TEST(OrvBenderMoveTest, OneEaseAtATimeAfterARelease) {
    engine::World world;
    Pen pen(world);
    pen.bristle.bender->bendValue = 0.3f;
    Hold(true);
    world.Step(kDt);
    Hold(false);
    world.Step(kDt);  // the release eases back
    // A copy of the handle, because ResetPen replaces m_tweenPen. The copy can still be asked
    // whether the older ease is running.
    const engine::tween::Tween first = pen.move->m_tweenPen;
    ASSERT_TRUE(first.IsActive());
    const int active = engine::tween::ActiveCount();
    pen.move->ResetPen();  // a second release within the second
    EXPECT_FALSE(first.IsActive()) << "the older ease is stopped";
    // An unchanged count means that the new ease took the place of the old one. Had both run,
    // there would be one more.
    EXPECT_EQ(engine::tween::ActiveCount(), active);
    // A stroke to the side now holds the bend: nothing pulls it back.
    Hold(true);
    pen.move->m_lastPosition = {0.05f, 0, 0};
    for (int i = 0; i < 10; ++i) {
        // The reference is put back 0.05 to the side before each Step, so every frame sees an
        // offset beyond the dead zone and keeps the bend at 0.3.
        pen.move->m_lastPosition = pen.bristle.obj->transform().position() + Vector3(0.05f, 0, 0);
        world.Step(kDt);
        EXPECT_FLOAT_EQ(pen.bristle.bender->bendValue, 0.3f) << i;
    }
    // One fewer than before: the ease from ResetPen is gone, so no later frame can draw the bend
    // towards 0.
    EXPECT_EQ(engine::tween::ActiveCount(), active - 1);
}

}  // namespace
