// The path mesh: the default bar's layout and faces, a closed surface with caps (also twisted and swollen),
// flip, the side rules, twist, pivot, smooth normals, texture coordinates, degenerate paths, index formats,
// and rebuilding only on change without leaking meshes.
#include "framework/mechanics/paint/orv_path_wrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/runtime_assets.h"
#include "tests/framework/mechanics/paint/path_fixtures.h"

namespace {

using engine::Vector3;
using path_test::ExpectNear;

// Sample 0 and sample 99 give a strip one vertex each and the 98 samples between give two, so 1 +
// 2 * 98 + 1 = 198. Inner sample k owns vertices 2k - 1 and 2k, and strip s starts at s * kStrip.
constexpr int kStrip = 198;  // 2n - 2 vertices per strip for the 100 samples

// Each test gets its own world, and a bar is a path component and a wrapper on one object. `path`
// follows the latest MakeBar call, so a test with several bars must read it before making the next
// one.
class OrvPathWrapperTest : public ::testing::Test {
  protected:
    // A bar object along the given waypoints (default tangents unless zeroTangents).
    OrvPathWrapper& MakeBar(const std::vector<Vector3>& points, bool zeroTangents = false) {
        engine::SceneObject& obj = world.CreateObject("bar");
        obj.AddComponent<engine::MeshFilter>();
        obj.AddComponent<engine::MeshRenderer>();
        path = &obj.AddComponent<OrvPathMagic>();
        path->autoStart = false;
        for (const Vector3& p : points) {
            Waypoint w;
            w.position = p;
            if (zeroTangents) w.inTangent = w.outTangent = Vector3::zero;
            path->waypoints.push_back(std::move(w));
        }
        return obj.AddComponent<OrvPathWrapper>();
    }
    // The reference is to whatever newMesh holds right after this build. Tests that compare two
    // builds of the same bar therefore copy the vertices or triangles out before calling it again.
    static const engine::Mesh& Built(OrvPathWrapper& bar) {
        bar.ManualUpdate();
        return *bar.newMesh;
    }
    engine::World world;
    OrvPathMagic* path = nullptr;
};

const std::vector<Vector3> kStraight = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};

TEST_F(OrvPathWrapperTest, TheDefaultRectangleHasItsLayoutCornersAndPlanarFaces) {
    OrvPathWrapper& bar = MakeBar(kStraight);
    const engine::Mesh& mesh = Built(bar);
    EXPECT_EQ(mesh.name(), "bar_SplineMesh");
    EXPECT_EQ(mesh.indexFormat, engine::IndexFormat::UInt16);
    // Four faces of two strips each, plus four vertices for each of the two caps: 8 * 198 + 8 =
    // 1592.
    ASSERT_EQ(mesh.vertices.size(), 8u * kStrip + 8u);
    // A face spans 99 gaps between samples with two triangles each, which is 198 again; a
    // four-cornered cap takes two. That gives (792 + 4) * 3 = 2388 indices.
    EXPECT_EQ(mesh.GetTriangles(0).size(), (4u * kStrip + 2u * 2u) * 3u);
    // Strip starts of S0, S1, S2, S3 (strips 0, 1, 3, 5), in (sideways, up) around the first sample.
    const std::pair<int, Vector3> corners[] = {{0, {1, -2, 0}}, {1, {1, 2, 0}}, {3, {-1, 2, 0}}, {5, {-1, -2, 0}}};
    // Neighbouring faces do not share vertices, so strips 1 and 2 both run along the corner (1,
    // 2), and strip 7 repeats strip 0. The list names one strip for each corner.
    for (const auto& [strip, corner] : corners) ExpectNear(mesh.vertices[strip * kStrip], corner);
    // Face f is strips (2f, 2f + 1): x = 1, y = 2, x = -1, y = -2.
    for (int f = 0; f < 4; ++f)
        for (int j = 0; j < 2 * kStrip; ++j) {
            const Vector3& v = mesh.vertices[f * 2 * kStrip + j];
            const float plane = f % 2 == 0 ? v.x : v.y;
            EXPECT_NEAR(plane, f == 0 ? 1 : f == 1 ? 2 : f == 2 ? -1 : -2, 1e-5f) << f << " " << j;
        }
    // Sides are flat-shaded outward.
    ExpectNear(mesh.normals[10], {1, 0, 0});
    // Index 2 * 198 + 10 = 406 lies in face 1, the one at y = 2.
    ExpectNear(mesh.normals[2 * kStrip + 10], {0, 1, 0});
}

// Every edge, matched by position, is shared by exactly two triangles.
void ExpectClosed(const engine::Mesh& mesh) {
    // Positions are rounded to a grid of 1e-4, so the separate copies of a corner on two faces, or
    // on a side and a cap, become one point. Comparing indices instead would make every seam look
    // like a hole.
    auto key = [&](int i) {
        const Vector3& v = mesh.vertices[i];
        return std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
    };
    using Key = decltype(key(0));
    std::map<std::pair<Key, Key>, int> edges;
    const std::vector<int> t = mesh.GetTriangles(0);
    for (std::size_t i = 0; i < t.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key(t[i + e]), b = key(t[i + (e + 1) % 3]);
            if (a == b) continue;  // a zero-length edge of a degenerate triangle
            // Neighbouring triangles may run along their common edge in opposite directions;
            // ordering the ends counts both under one entry.
            if (b < a) std::swap(a, b);
            ++edges[{a, b}];
        }
    int open = 0;
    // A count of 1 is a hole and a count above 2 is a surface that meets itself; both are reported
    // as open.
    for (const auto& [edge, count] : edges) open += count != 2;
    EXPECT_EQ(open, 0) << "of " << edges.size() << " edges";
}

// The settings pile up: the tube is built with the twist and the radius curve still in force, so
// the last check covers all of them together on a bent path.
TEST_F(OrvPathWrapperTest, TheCappedBarIsClosedAlsoTwistedSwollenAndAsATube) {
    OrvPathWrapper& bar = MakeBar({{0, 0, 0}, {1, 0, 2}, {0, 1, 4}, {-1, 0, 5}});
    ExpectClosed(Built(bar));
    bar.twist = 120;
    bar.radiusAdCurve = engine::Curve({{0, 0}, {0.5f, 0.6f}, {1, 0.2f}});
    ExpectClosed(Built(bar));
    bar.isRectangle = false;
    bar.sides = 7;
    bar.rotate = 15;
    ExpectClosed(Built(bar));
    bar.onlyDisplaceTopVertex = true;
    ExpectClosed(Built(bar));
}

TEST_F(OrvPathWrapperTest, FlipReversesTheSidesOnlyAndSideCountsAreConstrained) {
    OrvPathWrapper& bar = MakeBar(kStraight);
    const std::vector<int> plain = Built(bar).GetTriangles(0);
    bar.flip = true;
    const std::vector<int> flipped = Built(bar).GetTriangles(0);
    ASSERT_EQ(plain.size(), flipped.size());
    // The sides come first in the index list: 4 * 198 * 3 = 2376 indices, followed by 12 for the
    // caps.
    const std::size_t sideIndices = 4u * kStrip * 3u;
    for (std::size_t i = 0; i < sideIndices; i += 3) {
        // The same three vertices, wound the other way.
        const std::set<int> a(plain.begin() + i, plain.begin() + i + 3), b(flipped.begin() + i, flipped.begin() + i + 3);
        ASSERT_EQ(a, b) << i;
        // A reversed triangle may start at another vertex, so the test first finds where plain[i]
        // went. With (a, b, c) turned into (a, c, b), k is 0 and the entry before it, at index 2,
        // is b as expected; a mere rotation such as (b, c, a) would give c and fail.
        const int k = static_cast<int>(std::find(flipped.begin() + i, flipped.begin() + i + 3, plain[i]) -
                                       (flipped.begin() + i));
        EXPECT_EQ(flipped[i + (k + 2) % 3], plain[i + 1]) << i;
    }
    EXPECT_TRUE(std::equal(plain.begin() + sideIndices, plain.end(), flipped.begin() + sideIndices)) << "caps unchanged";

    struct Case {
        bool rectangle;
        int sides, built;
    };
    // A rectangle is forced to 4 sides whatever was set, a tube is raised to at least 3, and a
    // valid count such as 5 stays. The result is written back into `sides`.
    for (const Case& c : {Case{true, 6, 4}, Case{false, 2, 3}, Case{false, -5, 3}, Case{false, 5, 5}}) {
        bar.isRectangle = c.rectangle;
        bar.sides = c.sides;
        bar.ParamConstraints();
        EXPECT_EQ(bar.sides, c.built);
    }
}

TEST_F(OrvPathWrapperTest, TwistPivotAndSmoothNormals) {
    OrvPathWrapper& bar = MakeBar(kStraight, true);
    const Vector3 plainEnd = Built(bar).vertices[kStrip - 1];
    bar.twist = 90;
    const engine::Mesh& twisted = Built(bar);
    const Vector3 end = twisted.vertices[kStrip - 1];
    // Taking the axis point at the same z removes the position along the bar, so the angle below
    // measures only the turn around the path.
    const Vector3 axisPoint(0, 0, end.z);
    // The last sample has index 99 of 100, so it gets 90 * 99 / 100 = 89.1 degrees rather than the
    // full twist.
    EXPECT_NEAR(Vector3::Angle(plainEnd - axisPoint, end - axisPoint), 89.1f, 1e-3f);

    bar.twist = 0;
    const std::vector<Vector3> centred = Built(bar).vertices;
    bar.centerPivot = false;
    const std::vector<Vector3> lifted = Built(bar).vertices;
    ASSERT_EQ(lifted.size(), centred.size());
    // With the pivot off centre the whole bar rises by 2, half its height, so the path runs along
    // its bottom. The step of 37 visits all eight strips and ends on 37 * 43 = 1591, the last cap
    // vertex.
    for (std::size_t i = 0; i < lifted.size(); i += 37) ExpectNear(lifted[i], centred[i] + Vector3(0, 2, 0));

    bar.centerPivot = true;
    bar.smooth = true;
    const engine::Mesh& smooth = Built(bar);
    const std::size_t caps = 8u * kStrip;
    for (int i = 0; i < 4; ++i) {
        ExpectNear(smooth.normals[caps + i], {0, 0, 1});       // end cap
        ExpectNear(smooth.normals[caps + 4 + i], {0, 0, -1});  // start cap
    }
    // The smooth normal points from the path to the corner, (1, -2), and is not the mean of the
    // two face normals, which would give equal x and y parts. Flip negates it, as the last check
    // shows.
    ExpectNear(smooth.normals[0], Vector3(1, -2, 0).normalized());
    bar.flip = true;
    ExpectNear(Built(bar).normals[0], Vector3(-1, 2, 0).normalized());
}

TEST_F(OrvPathWrapperTest, TextureCoordinatesByArcLengthAndWithCornerCompensation) {
    OrvPathWrapper& bar = MakeBar(kStraight, true);
    bar.UVTile = {2, 0.5f};
    bar.UVOffset = {0.25f, 1};
    const engine::Mesh& byLength = Built(bar);
    const float z0 = byLength.vertices[0].z;
    for (int j = 0; j < kStrip; j += 7) {
        const std::size_t i = 3 * kStrip + j;
        // The v coordinate grows with the distance from the first vertex, then takes the tile and
        // the offset: 1 unit along the bar gives 1 * 0.5 + 1 = 1.5.
        EXPECT_NEAR(byLength.uv[i].y, (byLength.vertices[i].z - z0) * 0.5f + 1, 1e-4f) << j;
        EXPECT_NEAR(byLength.uv[i].x, 0.5f * 2 + 0.25f, 1e-6f);  // strip 3: u0 = 2 / 4
    }
    // Strip 7 lies on the same corner as strip 0 but needs u = 1 instead of 0. With shared
    // vertices the last face would run the texture backwards from 3/4 to 0.
    EXPECT_NEAR(byLength.uv[7 * kStrip].x, 1 * 2 + 0.25f, 1e-6f) << "the closing copy of S0 ends at u = 1";

    bar.UVmethod = 0;
    const engine::Mesh& byIndex = Built(bar);
    // By index the last sample has v = 1 whatever the length of the bar, so the result is 1 * 0.5
    // + 1 = 1.5.
    EXPECT_NEAR(byIndex.uv[kStrip - 1].y, 1 * 0.5f + 1, 1e-6f);

    bar.UVmethod = 2;  // on a straight bar every neighbour lies on the line: roots of rounding, never NaN
    bar.isRectangle = false;
    bar.sides = 6;
    const engine::Mesh& compensated = Built(bar);
    ASSERT_EQ(compensated.uv.size(), compensated.vertices.size());
    for (const engine::Vector2& uv : compensated.uv) ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    // Caps: Z points on a circle of radius 2 x tubeRadius x CapUVTile.y, angle offset CapUVTile.x in radians.
    bar.CapUVTile = {0.5f, 2};
    const engine::Mesh& capped = Built(bar);
    // Six sides make 12 strips, so the caps start at 12 * 198. The radius of 4 expected below is 2
    // * 1 * 2, with the tube radius left at its default.
    const engine::Vector2 first = capped.uv[12 * kStrip];
    EXPECT_NEAR(first.x, 4 * std::cos(0.5f), 1e-5f);
    EXPECT_NEAR(first.y, 4 * std::sin(0.5f), 1e-5f);
}

TEST_F(OrvPathWrapperTest, DegeneratePathsGiveEmptyOrFiniteMeshes) {
    for (const std::vector<Vector3>& points : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 2, 3}}}) {
        OrvPathWrapper& bar = MakeBar(points);
        const engine::Mesh& mesh = Built(bar);
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.GetTriangles(0).empty());
    }
    // Coincident last waypoints with zero tangents: the last samples coincide.
    OrvPathWrapper& tail = MakeBar({{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, true);
    tail.cornerCorrection = true;
    const engine::Mesh& mesh = Built(tail);
    // Coincident samples are kept, so the layout has its full size even though some triangles have
    // no area.
    EXPECT_EQ(mesh.vertices.size(), 8u * kStrip + 8u);
    // The console belongs to the world, so this also covers the two bars above: an empty or
    // single-point path is no error.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
    // A tube of many sides takes 32-bit indices.
    tail.isRectangle = false;
    tail.sides = 200;
    // 200 sides make 400 strips, and 400 * 198 = 79200 vertices are already more than a 16-bit
    // index can address.
    EXPECT_EQ(Built(tail).indexFormat, engine::IndexFormat::UInt32);
    // This would take 200000 * 198, about 39.6 million vertices. The wrapper reports an error and
    // leaves the mesh empty instead.
    tail.sides = 100000;
    EXPECT_TRUE(Built(tail).vertices.empty());
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "OrvPathWrapper.UpdateMesh on bar"));
}

TEST_F(OrvPathWrapperTest, RebuildsOnlyOnChangeAndKeepsOneMeshAlive) {
    OrvPathWrapper& bar = MakeBar(kStraight);
    // Taken after the bar is made but before its first build, so the live count must go up by
    // exactly one and come back to this value at the end.
    const std::size_t before = engine::RuntimeAssets::LiveMeshCount();
    world.Step(0.02);  // LateUpdate builds
    world.Step(0.02);  // Update hands it over
    engine::MeshFilter& filter = *bar.object().GetComponent<engine::MeshFilter>();
    ASSERT_NE(bar.shownMesh(), nullptr);
    EXPECT_EQ(filter.sharedMesh.Get(), bar.shownMesh());
    EXPECT_EQ(bar.rebuildCount(), 1);
    for (int i = 0; i < 10; ++i) world.Step(0.02);
    EXPECT_EQ(bar.rebuildCount(), 1) << "nothing changed";
    for (int i = 0; i < 5; ++i) bar.ManualUpdate();
    path->waypoints[2].position = {1, 0, 3};
    world.Step(0.02);
    world.Step(0.02);
    // One build from the first step, five from ManualUpdate, which builds even when nothing has
    // changed, and one for the moved waypoint: 7. The second step only hands the mesh over.
    EXPECT_EQ(bar.rebuildCount(), 7);
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), before + 1);
    // The path now ends at x = 1 and the bar reaches about 1 further sideways. The wide tolerance
    // allows for the tilt of the end.
    EXPECT_NEAR(filter.sharedMesh->bounds.max().x, 2.0f, 0.5f) << "the mesh shows the moved path";
    bar.tubeRadius = 3;  // not used by a rectangle, still a setting
    world.Step(0.02);
    EXPECT_EQ(bar.rebuildCount(), 8);
    engine::DestroyImmediate(bar.object());
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), before);
}

TEST_F(OrvPathWrapperTest, CornerCorrectionPullsInCornersAtSharpTurns) {
    // A 150-degree turn at (0, 0, 2): the inner angle between the neighbouring segments is 30 degrees.
    const std::vector<Vector3> turn = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2 - 1.7320508f}};
    auto reach = [](const engine::Mesh& mesh, const std::vector<Vector3>& p, int k) {
        // The distance from inner sample k to its corner on strip 0. The index 2k - 1 holds for k
        // = 1 to 98, which is why the loop leaves out both ends.
        return (mesh.vertices[static_cast<std::size_t>(2 * k - 1)] - p[k]).magnitude();
    };
    OrvPathWrapper& plain = MakeBar(turn, true);
    const std::vector<Vector3> samples = path->GetWaypointPos();
    const engine::Mesh& loose = Built(plain);
    OrvPathWrapper& corrected = MakeBar(turn, true);
    corrected.cornerCorrection = true;
    const engine::Mesh& tight = Built(corrected);
    int pulled = 0;
    for (int k = 1; k <= 98; ++k) {
        const Vector3 u = samples[k - 1] - samples[k], w = samples[k + 1] - samples[k];
        const float lu = u.magnitude(), lw = w.magnitude(), r = reach(loose, samples, k);
        // A corner is pulled in only where the path turns back by more than a right angle and the
        // corner reaches past both neighbouring samples. Its distance then becomes the mean of the
        // two gaps. Here the default corner is sqrt(5), about 2.24, from the path, while the gaps
        // average about 4 / 99 = 0.04.
        if (Vector3::Angle(u, w) < 90 && r > lu && r > lw) {
            EXPECT_NEAR(reach(tight, samples, k), (lu + lw) / 2, 1e-4f) << k;
            ++pulled;
        } else {
            EXPECT_NEAR(reach(tight, samples, k), r, 1e-4f) << k;
        }
    }
    // Without this the test would also pass if no sample met the condition and only the unchanged
    // branch ran.
    EXPECT_GE(pulled, 1);
}

// NaN is unequal to itself, so a plain comparison of the old and new path would see a change in
// each frame. Five steps with a single error pin down that the failure is not reported again.
TEST_F(OrvPathWrapperTest, ANonFiniteWaypointIsReportedOnceAndLeavesTheMeshEmpty) {
    OrvPathWrapper& bar = MakeBar({{0, 0, 0}, {0, std::nanf(""), 1}});
    for (int i = 0; i < 5; ++i) world.Step(0.02);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);
    ASSERT_NE(bar.shownMesh(), nullptr);
    EXPECT_TRUE(bar.shownMesh()->vertices.empty());
}

}  // namespace
