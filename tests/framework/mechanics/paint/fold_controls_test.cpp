// The paper scroll and tear controls: capture, the staying side, tear and scroll geometry, clamps and the
// guards against zero lengths and non-finite input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/paint/fold_line.h"
#include "framework/mechanics/paint/paper_scroll_control.h"
#include "framework/mechanics/paint/tear_control.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using paint_test::kDt;

// For positions that went through sines and cosines. Vertices that must not move are compared
// exactly instead.
constexpr float kTrig = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

bool AllFinite(const std::vector<Vector3>& v) {
    return FoldLine::AllFinite(v);
}

// A control at `origin` with one child "paper" whose filter holds the given vertices (one triangle fan
// over them is enough for the normals).
template <typename Control>
struct Sheet {
    // The mesh registers with the world, and many sheets are built in one world in turn, so each
    // cleans up after itself in the destructor.
    engine::World& world;
    paint_test::Registered<engine::Mesh> source;
    Control* control = nullptr;
    engine::MeshFilter* filter = nullptr;

    Sheet(engine::World& w, std::vector<Vector3> vertices, Vector3 origin = Vector3::zero)
        : world(w), source(w) {
        source.SetName("sheet");
        // Has to be read before the next line moves the vector away.
        const int n = static_cast<int>(vertices.size());
        EXPECT_TRUE(source.SetVertices(std::move(vertices)));
        std::vector<int> tris;
        // A fan around vertex 0: five vertices give (0,1,2), (0,2,3) and (0,3,4). With fewer than
        // three the loop does not run, so an empty sheet is allowed and can be filled later.
        for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, i, i + 1});
        EXPECT_TRUE(source.SetTriangles(tris, 0));
        auto& root = world.CreateObject("control");
        root.transform().SetPosition(origin);
        control = &root.AddComponent<Control>();
        auto& paper = world.CreateObject("paper", root);
        filter = &paper.AddComponent<engine::MeshFilter>();
        filter->sharedMesh = source;
        // Only registers the filter. The control captures the positions on the next Step, so a
        // test can still change the mesh before that.
        control->AddMesh(*filter);
    }
    ~Sheet() {
        // Runs before the members are destroyed, so the control and its paper are gone before
        // source. The Ref check skips a control that no longer exists.
        if (engine::Ref<Control>(control)) engine::DestroyImmediate(control->object());
    }
    // A reference to the live vertices. A test that compares two moments has to copy it first, as
    // first does in the repeated scroll.
    const std::vector<Vector3>& now() { return filter->mesh()->vertices; }
};

// A strip of points along -x at y = 0, the moving side of a fold line through the origin.
std::vector<Vector3> Strip(std::initializer_list<float> xs) {
    std::vector<Vector3> v;
    // The given points come first, so index i in a test is the i-th x. The two staying points
    // follow and complete at least one triangle.
    for (float x : xs) v.emplace_back(x, 0.0f, 0.0f);
    v.emplace_back(1, 0, 0.5f);  // on the staying side
    v.emplace_back(1, 0, -0.5f);
    return v;
}

// With both curves flat at 0 the progress moves neither the direction nor the line, so the
// expected shape depends only on the mode, its radius and its angles.
PaperScrollControl& Straight(PaperScrollControl& c) {
    c.dirCurve = engine::Curve{{0, 0}, {1, 0}};
    c.lineCurve = engine::Curve{{0, 0}, {1, 0}};  // the line stays on x = 0
    return c;
}

TEST(PaperScrollTest, StayingSideIsUntouchedAndARepeatedScrollIsBitForBit) {
    engine::World world;
    paint_test::Registered<engine::Mesh> lattice(world);
    // Starts empty and is filled from the lattice below, before the first Step captures it.
    Sheet<PaperScrollControl> sheet(world, {}, Vector3(10, 0, 0));
    lattice.SetName("lattice");
    paint_test::MakeLattice(lattice, 8, 4, 8, 4);
    std::vector<Vector3> shifted = lattice.vertices;
    for (Vector3& v : shifted) v += Vector3(-4, 0, -2);  // x over -4..4: half on each side of x = 0
    ASSERT_TRUE(sheet.source.SetVertices(shifted));
    ASSERT_TRUE(sheet.source.SetTriangles(lattice.GetTriangles(0), 0));
    for (auto mode : {PaperScrollControl::EScrollMode::Tear, PaperScrollControl::EScrollMode::Scroll}) {
        PaperScrollControl& c = *sheet.control;
        c.scrollMode = mode;
        c.lineFrom = 0;
        c.lineTo = -2;  // the line moves onto the paper
        c.Scroll(0.3f);
        world.Step(kDt);
        // A copy, since the later scrolls overwrite the live vertices.
        const std::vector<Vector3> first = sheet.now();
        ASSERT_EQ(first.size(), shifted.size());
        int moved = 0;
        for (std::size_t i = 0; i < shifted.size(); ++i) {
            // linePoints belong to the last applied scroll, so the sides have to be checked here,
            // before the scroll to 0.8 moves the line.
            if (!PaperScrollControl::IsVertexOnMarkLineRight(shifted[i], c.linePoints[0], c.linePoints[1])) {
                EXPECT_EQ(first[i].x, shifted[i].x) << i;
                EXPECT_EQ(first[i].y, shifted[i].y) << i;
                EXPECT_EQ(first[i].z, shifted[i].z) << i;
            } else if (!(first[i] == shifted[i])) {
                ++moved;
            }
        }
        // Without this the comparison would also pass if no vertex had been curled at all.
        EXPECT_GT(moved, 0);
        c.Scroll(0.8f);
        world.Step(kDt);
        // Going to 0.8 and back has to give the same bits, which works only if each frame starts
        // from the captured positions. Working from the previous frame would pile up rounding.
        c.Scroll(0.3f);
        world.Step(kDt);
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(sheet.now()[i].x, first[i].x) << i;
            EXPECT_EQ(sheet.now()[i].y, first[i].y) << i;
            EXPECT_EQ(sheet.now()[i].z, first[i].z) << i;
        }
    }
    EXPECT_EQ(sheet.source.vertices, shifted) << "the shared source is never written";
}

TEST(PaperScrollTest, TearModeTurnsAlongTheArcThenGoesStraight) {
    engine::World world;
    const float arc = 75 * 0.017453292f;  // 1.309 at radius 1
    Sheet<PaperScrollControl> sheet(world, Strip({-0.5f, -1.0f, -arc, -3.0f}));
    Straight(*sheet.control).Scroll(0);
    world.Step(kDt);
    const std::vector<Vector3> v = sheet.now();
    const Vector3 axis(0, 0, -1);  // lend - lstart
    // The three points within the arc. At radius 1 the angle in radians equals the distance: 0.5
    // turns 28.6 degrees, 1.0 turns 57.3 and 1.309 the full 75.
    for (std::size_t i : {0u, 1u, 2u}) {
        const float d = -sheet.source.vertices[i].x;
        EXPECT_NEAR(v[i].magnitude(), d, 1e-5f) << "keeps its distance from the line";
        const Vector3 expected = Quaternion::AngleAxis(d * 75 / arc, axis) * Vector3(-d, 0, 0);
        ExpectNear(v[i], expected, kTrig, "turns d x 75 / 1.309 degrees");
    }
    const float rest = 3 - arc;
    // The direction of the straight part is the paper's own -x turned by 150 degrees, twice the
    // tear angle, or about (0.866, 0.5, 0). The remaining 3 - 1.309 = 1.691 is laid along it from
    // the end of the arc.
    const Vector3 w = Quaternion::AngleAxis(-90, axis) * (Quaternion::AngleAxis(150, axis) * Vector3::up);
    ExpectNear(v[3] - w * rest, v[2], kTrig, "the first 1.309 turn the full 75 degrees");
    EXPECT_NEAR(Vector3::Distance(v[3], v[2]), rest, 1e-4f) << "the rest goes straight";
}

TEST(PaperScrollTest, ScrollModeCompletesAHalfTurnAndStartsTheSmallerOne) {
    engine::World world;
    // 3.2 is slightly more than pi, the length of a half turn at radius 1, so the point falls just
    // inside the second half turn.
    Sheet<PaperScrollControl> sheet(world, Strip({-3.2f}));
    Straight(*sheet.control).scrollMode = PaperScrollControl::EScrollMode::Scroll;
    sheet.control->Scroll(0);
    world.Step(kDt);
    const Vector3 p = sheet.now()[0];
    const Vector3 axis(0, 0, -1);
    const Vector3 n(-1, 0, 0);
    // n points from the line into the paper and h is n turned by a quarter, which is straight up
    // here. Both circle centres lie along h.
    const Vector3 h = Quaternion::AngleAxis(90, axis) * n;
    const float pi = 3.1415927f;
    const float left = 3.2f - pi;  // 0.0584 into the second half turn
    EXPECT_NEAR(left, 0.0584f, 1e-4f);
    // The second half turn has diameter 1.8: its centre is 2 - 0.9 = 1.1 up from the line.
    const Vector3 centre = h * 1.1f;
    EXPECT_NEAR(Vector3::Distance(p, centre), 0.9f, kTrig);
    // The first half turn uses up 180 degrees; the remaining 0.0584 at radius 0.9 adds about 3.7.
    // Taking off 90 turns this into the direction from the centre, so the point lies just past the
    // top, near (0.058, 1.998, 0).
    const Vector3 along = Quaternion::AngleAxis(180 + left * 180 / (0.9f * pi) - 90, axis) * n;
    ExpectNear(p, centre + along * 0.9f, kTrig, "on the second circle, 0.0584 along");
}

TEST(PaperScrollTest, ClampsFloorsAndCaptureOnTheNextFrame) {
    engine::World world;
    Sheet<PaperScrollControl> sheet(world, Strip({-1}));
    PaperScrollControl& c = *sheet.control;
    c.radiusCurve = engine::Curve{{0, 0}, {1, 0}};
    // A curve at 0 would give a radius of 0, by which lengths cannot be turned into angles, so the
    // radius has a floor.
    EXPECT_EQ(c.GetScrollRadius(0.5f), 0.01f);
    // The curve leaves the range 0 to 1 at both ends. -2 counts as 0 and 3 as 1, which are the
    // near and far ends of the line's travel, 0 and 5 here.
    c.lineCurve = engine::Curve{{0, -2}, {1, 3}};
    EXPECT_EQ(c.GetLineValue(0), 0.0f) << "the line factor is clamped";
    EXPECT_EQ(c.GetLineValue(1), 5.0f);
    c.Scroll(1.7f);
    EXPECT_EQ(c.GetProgress(), 1.0f);
    c.Scroll(-3);
    EXPECT_EQ(c.GetProgress(), 0.0f);
    // The extra arguments replace the direction curve by a fixed 30 degrees. The plain
    // OnProgressChanged below clears this, so it does not leak into later changes of the progress.
    c.Scroll(0.2f, true, 30);
    EXPECT_EQ(c.GetDirValue(0.2f, true), 30.0f);
    c.OnProgressChanged();
    EXPECT_FALSE(c.isForward);
    EXPECT_EQ(c.dirForward, 0.0f);

    ASSERT_EQ(c.scrollMeshs.size(), 1u);
    EXPECT_TRUE(c.scrollMeshs[0].orginPositions.empty()) << "captured on the next frame";
    world.Step(kDt);
    // One point from the strip plus the two staying points.
    EXPECT_EQ(c.scrollMeshs[0].orginPositions.size(), 3u);
    EXPECT_FALSE(c.isDirty);
    // Moving the paper later does not capture it again.
    sheet.filter->transform().SetLocalPosition({0, 5, 0});
    c.Scroll(0);
    world.Step(kDt);
    // Index 1 is the first staying point. Had the paper been captured again after its move, its y
    // would be 5.
    EXPECT_EQ(c.scrollMeshs[0].orginPositions[1], Vector3(1, 0, 0.5f));
}

TEST(PaperScrollTest, ZeroLengthsAndNonFiniteInputNeverReachTheMesh) {
    engine::World world;
    struct Case {
        const char* what;
        PaperScrollControl::EScrollMode mode;
        float shrink;
        float tearAngle;
    };
    // Each row would lead to a zero or negative length: a shrink of 0 or almost 0 leaves the next
    // half turn without a radius, a negative one turns the radius negative, and a tear angle of 0
    // leaves no arc to divide by.
    for (const Case& k : {Case{"shrink 0", PaperScrollControl::EScrollMode::Scroll, 0, 75},
                          Case{"shrink below the half floor", PaperScrollControl::EScrollMode::Scroll, 1e-30f, 75},
                          Case{"negative shrink", PaperScrollControl::EScrollMode::Scroll, -0.5f, 75},
                          Case{"tear angle 0", PaperScrollControl::EScrollMode::Tear, 0.9f, 0}}) {
        // The points at 9 and 40 lie far past the first half turn of about 3.14, so the later,
        // shrunken turns really are reached.
        Sheet<PaperScrollControl> sheet(world, Strip({-0.2f, -3, -9, -40}));
        PaperScrollControl& c = Straight(*sheet.control);
        c.scrollMode = k.mode;
        c.scrollShrink = k.shrink;
        c.tearAngle = k.tearAngle;
        // Clears what earlier rows logged, so the count of 0 errors belongs to this row.
        world.console().Clear();
        const auto writes = sheet.filter->mesh()->writeCount();
        c.Scroll(0);
        world.Step(kDt);
        // Exactly one write shows that the result reached the mesh. If the update had been
        // skipped, the finite check would pass on the untouched vertices.
        EXPECT_EQ(sheet.filter->mesh()->writeCount(), writes + 1) << k.what;
        EXPECT_TRUE(AllFinite(sheet.now())) << k.what;
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u) << k.what;
    }
    // With no arc, the limit of the bend: the paper goes straight up from the line, unturned.
    Sheet<PaperScrollControl> flat(world, Strip({-2}));
    Straight(*flat.control).tearAngle = 0;
    flat.control->Scroll(0);
    world.Step(kDt);
    // Turning up by -90 about this axis gives -x, so the expected point is (-2, 0, 0): with no
    // tear angle the direction gets no further turn.
    const Vector3 w = Quaternion::AngleAxis(-90, Vector3(0, 0, -1)) * Vector3::up;
    ExpectNear(flat.now()[0], w * 2, kTrig, "tear angle 0");

    world.console().Clear();
    flat.control->Scroll(0.5f);
    flat.control->Scroll(std::numeric_limits<float>::quiet_NaN());
    flat.control->Scroll(0.1f, true, std::numeric_limits<float>::infinity());
    // Both bad calls are refused as a whole. The second carries a valid progress of 0.1, but its
    // infinite angle keeps that from being stored too.
    EXPECT_EQ(flat.control->GetProgress(), 0.5f);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "PaperScrollControl.Scroll"), 2u);
}

TEST(PaperScrollTest, AMeshWithANonFinitePositionIsReportedOnceAndLeftAlone) {
    engine::World world;
    Sheet<PaperScrollControl> sheet(world, Strip({-1}));
    // Written straight into the filter's own mesh before the first Step, so the capture meets the
    // bad value.
    sheet.filter->mesh()->vertices[0].x = std::numeric_limits<float>::quiet_NaN();
    const auto writes = sheet.filter->mesh()->writeCount();
    // Three changed scrolls in three frames must not repeat the error, and the unchanged write
    // count shows that the mesh was skipped each time.
    for (int i = 0; i < 3; ++i) {
        sheet.control->Scroll(0.1f * static_cast<float>(i));
        world.Step(kDt);
    }
    EXPECT_EQ(sheet.filter->mesh()->writeCount(), writes);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "non-finite"), 1u);
}

TEST(TearControlTest, ProgressOneTurnsByDistanceAndReverseMirrors) {
    engine::World world;
    float firstY[2] = {0, 0};
    for (bool reverse : {false, true}) {
        // At progress 1 the line stands at x = 5. The first two points lie 0.5 and 1 beyond it,
        // the third is on it, and the last two are on the side that stays.
        Sheet<TearControl> sheet(world, {{4.5f, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0.3f}, {5.5f, 0, -1}});
        sheet.control->isReverse = reverse;
        sheet.control->Tear(1);
        world.Step(kDt);
        const std::vector<Vector3>& v = sheet.now();
        const float sign = reverse ? -1.0f : 1.0f;
        // The curl turns 180 degrees per unit of distance, so 0.5 gives 90. The point ends at (5,
        // 0.5, 0), or at (5, -0.5, 0) in reverse.
        const Vector3 quarter = Quaternion::AngleAxis(sign * 90, Vector3(0, 0, -1)) * Vector3(-0.5f, 0, 0);
        ExpectNear(v[0], Vector3(5, 0, 0) + quarter, kTrig, "0.5 beyond the line turns 90 degrees");
        EXPECT_NEAR(std::abs(v[0].y), 0.5f, kTrig);
        // The half turn lands on the same spot in both directions, so only the first point can
        // tell them apart; its y is kept for the comparison after the loop.
        ExpectNear(v[1], {6, 0, 0}, kTrig, "1 beyond the line turns 180 degrees");
        EXPECT_EQ(v[2], Vector3(5, 0, 0)) << "on the line";
        EXPECT_EQ(v[3], Vector3(6, 0, 0.3f)) << "staying side";
        EXPECT_EQ(v[4], Vector3(5.5f, 0, -1)) << "staying side";
        firstY[reverse ? 1 : 0] = v[0].y;
    }
    EXPECT_NEAR(firstY[1], -firstY[0], kTrig) << "isReverse mirrors";
    Sheet<TearControl> sheet(world, {{4.5f, 0, 0}, {4, 0, 0}, {3, 0, 0}});
    sheet.control->Tear(-0.2f);
    EXPECT_EQ(sheet.control->progress, 0.0f);
    world.Step(kDt);
    EXPECT_EQ(sheet.now()[0], Vector3(4.5f, 0, 0)) << "progress 0 curls nothing";
    // Writes the field directly, past the clamp in Tear, so OnProgressChanged has to bring 3 down
    // to 1 itself.
    sheet.control->progress = 3;
    sheet.control->OnProgressChanged();
    EXPECT_EQ(sheet.control->progress, 1.0f);
    sheet.control->Tear(std::numeric_limits<float>::quiet_NaN());
    // NaN is refused and not clamped: the progress keeps its last good value.
    EXPECT_EQ(sheet.control->progress, 1.0f);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "TearControl.Tear"), 1u);
}

TEST(FoldLineTest, FootVectorAndSide) {
    const Vector3 a(0, 0, 1), b(0, 0, -1);
    // The line runs along z, so the part along z drops out of (2, 3, 7) and what is left points
    // from the line to the point.
    EXPECT_EQ(FoldLine::Point2LineVec({2, 3, 7}, a, b), Vector3(2, 3, 0));
    // With both ends at (0, 0, 1) no direction can be normalized. The result is then the plain
    // difference, 7 - 1 = 6 in z.
    EXPECT_EQ(FoldLine::Point2LineVec({2, 3, 7}, a, a), Vector3(2, 3, 6)) << "no direction: from lstart";
    EXPECT_TRUE(FoldLine::IsVertexOnMarkLineRight({-1, 0, 0}, a, b));
    EXPECT_FALSE(FoldLine::IsVertexOnMarkLineRight({1, 0, 0}, a, b));
    // The side test is strict, so a point on the line stays put. Its height of 5 makes no
    // difference to the side.
    EXPECT_FALSE(FoldLine::IsVertexOnMarkLineRight({0, 5, 3}, a, b)) << "on the line";
}

}  // namespace
