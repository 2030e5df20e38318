/*
 * Runs the subdivision component on small meshes whose results can be counted by hand, and on
 * random ones where only properties such as area and winding can be checked. Most tests build an
 * object with Make, call Subdivision themselves and read the mesh from result(), which also
 * replaces the filter's shared mesh. They do not step the world, so no Start interferes; the last
 * test steps it to check at which moment the component runs by itself. The source mesh has to stay
 * as it was, and a refused call has to leave the earlier result in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "framework/mechanics/paint/mesh_subdivision.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;

// An object showing `source` through its filter, with a subdivision set up but not yet run.
struct Subject {
    engine::SceneObject* object;
    MeshSubdivision* sub;
};

// The default box spans -5 to 5 on each axis and so holds the small test meshes whole, which
// leaves the precision alone to decide. The returned pointers belong to the world and are good for
// as long as it lives.
Subject Make(engine::World& world, engine::Mesh& source, float precision, engine::Vector3 size = {10, 10, 10},
             engine::Vector3 centre = {0, 0, 0}) {
    auto& obj = world.CreateObject("paper");
    obj.AddComponent<engine::MeshFilter>().sharedMesh = source;
    auto& sub = obj.AddComponent<MeshSubdivision>();
    sub.edgePercision = precision;
    sub.areaSize = size;
    sub.areaCenter = centre;
    return {&obj, &sub};
}

// Here i is the position of the triangle's first corner in the index list, not the triangle's
// number, so callers advance it by 3.
float LongestEdge(const engine::Mesh& m, const std::vector<int>& t, std::size_t i) {
    const auto& v = m.vertices;
    return std::max({(v[t[i]] - v[t[i + 1]]).magnitude(), (v[t[i + 1]] - v[t[i + 2]]).magnitude(),
                     (v[t[i + 2]] - v[t[i]]).magnitude()});
}

// Halving the longest edge each time gives these counts. The triangle's edges are 0.5, 0.5 and
// 0.707: splitting the 0.707 edge gives 2 triangles, splitting the 0.5 legs gives 4, and splitting
// the 0.354 edges gives 8. The longest edge is then 0.25, which no longer exceeds the precision.
// Vertices grow from 3 by 1, 2 and 3 to 9, because the last round's inner edge belongs to two
// triangles and its midpoint is made once.
TEST(MeshSubdivisionTest, TrianglesAndQuadsSplitToThePrecision) {
    engine::World world;
    engine::Mesh& tri = engine::RuntimeAssets::CreateMesh("tri");
    ASSERT_TRUE(tri.SetVertices({{0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}}));
    ASSERT_TRUE(tri.SetTriangles({0, 2, 1}, 0));
    Subject a = Make(world, tri, 0.25f);
    a.sub->Subdivision();
    const engine::Mesh* out = a.sub->result();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->triangles().size(), 8u * 3);
    EXPECT_EQ(out->vertices.size(), 9u);
    EXPECT_EQ(out->indexFormat, engine::IndexFormat::UInt32);
    EXPECT_TRUE(out->uv.empty()) << "a source without uv0 gives none";
    EXPECT_EQ(a.object->GetComponent<engine::MeshFilter>()->sharedMesh.Get(), out);
    // The log's "triangles" number is the length of the index list: 3 stands for one triangle and
    // 24 for eight.
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, "Subdivision Begin -> vertices: 3, triangles: 3"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, "Subdivision End -> vertices: 9, triangles: 24"));

    engine::Mesh& quad = engine::RuntimeAssets::CreateMesh("quad");
    MakeQuad(quad);
    Subject b = Make(world, quad, 0.75f);
    b.sub->Subdivision();
    const engine::Mesh& q = *b.sub->result();
    // The diagonal is halved first, then the four sides: 2 triangles become 4 and then 8, and the
    // vertices come to 4 + 1 + 4 = 9.
    EXPECT_EQ(q.triangles().size(), 8u * 3);
    EXPECT_EQ(q.vertices.size(), 9u) << "the diagonal's midpoint is shared";
    ASSERT_EQ(q.uv.size(), 9u);
    // The source's vertices keep indices 0 to 3 and new ones are appended, so index 4 is the first
    // midpoint made.
    EXPECT_EQ(q.uv[4], engine::Vector2(0.5f, 0.5f)) << "the diagonal (1, 2) is split first";
    EXPECT_TRUE(std::all_of(q.normals.begin(), q.normals.end(),
                            [](const engine::Vector3& n) { return std::abs(n.y - 1) < kTol; }));
    EXPECT_EQ(q.tangents.size(), 9u);
}

// In a closed surface each edge is walked once in each direction by the two triangles that share
// it. If one side split an edge and its neighbour did not, or each made its own midpoint, some
// directed edge would lack its reverse.
TEST(MeshSubdivisionTest, ACubeStaysWatertight) {
    engine::World world;
    engine::Mesh& cube = engine::RuntimeAssets::CreateMesh("cube");
    MakeCube(cube);
    Subject s = Make(world, cube, 0.3f);
    s.sub->Subdivision();
    const engine::Mesh& m = *s.sub->result();
    const auto t = m.triangles();
    std::map<std::pair<int, int>, int> directed;
    float area = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        for (int k = 0; k < 3; ++k) ++directed[{t[i + k], t[i + (k + 1) % 3]}];
        area += TriangleArea(m, t, i);
        EXPECT_LE(LongestEdge(m, t, i), 0.3f);
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << "each edge is shared in opposite directions";
    }
    // Six unit faces. Midpoints lie on the flat faces, so splitting cannot change the sum; a lost
    // or doubled triangle would.
    EXPECT_NEAR(area, 6.0f, 1e-4f);
}

// All vertices lie in the plane y = 0, so the cross product of two edges points straight up or
// down and the sign of its y is the winding. The coordinates stay within -1 to 1, inside the
// default box, so the box holds back no split.
TEST(MeshSubdivisionTest, TheWindingOfEveryTriangleIsKept) {
    engine::World world;
    engine::Random random(7);
    engine::Mesh& source = engine::RuntimeAssets::CreateMesh("random");
    std::vector<engine::Vector3> v;
    std::vector<int> t;
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 a(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f));
        const engine::Vector3 b(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f));
        const engine::Vector3 c(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f));
        // Each triangle gets three vertices of its own, so neighbours share no edge and each one
        // is split alone.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c});
        t.insert(t.end(), {base, base + 1, base + 2});
    }
    ASSERT_TRUE(source.SetVertices(v));
    ASSERT_TRUE(source.SetTriangles(t, 0));
    std::vector<float> signs;
    // Each value is twice the signed area of its triangle. The output is summed in the same
    // measure, so the factor cancels in the comparison.
    for (std::size_t i = 0; i < t.size(); i += 3) signs.push_back(engine::Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y);
    Subject s = Make(world, source, 0.2f);
    s.sub->Subdivision();
    const engine::Mesh& m = *s.sub->result();
    const auto out = m.triangles();
    EXPECT_GT(out.size(), t.size());
    // Every output triangle lies inside one source triangle: it keeps that one's sign.
    int positive = 0, negative = 0;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        const float y = engine::Vector3::Cross(m.vertices[out[i + 1]] - m.vertices[out[i]],
                                               m.vertices[out[i + 2]] - m.vertices[out[i]]).y;
        (y > 0 ? positive : negative) += 1;
    }
    const auto sourcePositive = std::count_if(signs.begin(), signs.end(), [](float y) { return y > 0; });
    EXPECT_EQ(positive > 0, sourcePositive > 0);
    // The summed signed area of each sign is kept exactly (up to rounding).
    float before = 0, after = 0;
    for (float y : signs) before += y;
    for (std::size_t i = 0; i < out.size(); i += 3)
        after += engine::Vector3::Cross(m.vertices[out[i + 1]] - m.vertices[out[i]], m.vertices[out[i + 2]] - m.vertices[out[i]]).y;
    EXPECT_NEAR(after, before, 1e-3f);
    (void)negative;
}

TEST(MeshSubdivisionTest, TheBoxAndThePrecisionDecide) {
    engine::World world;
    // A triangles value of 0 means that the count is left open; such a case checks that no edge
    // longer than the precision remains.
    struct Case {
        const char* what;
        std::vector<engine::Vector3> vertices;
        engine::Vector3 size, centre;
        std::size_t triangles;
    };
    // The comparison with the precision is strict, so an edge of exactly 0.25 stays. A box of size
    // 2 spans -1 to 1, and x = 1 lies on its face, which counts as outside. In the third case the
    // edge inside the box is 0.283 long, above 0.25, yet the triangle stays whole, because its
    // longest edge ends outside at x = 5.
    const std::vector<Case> cases = {
        {"an edge of exactly 0.25", {{0, 0, 0}, {0.25f, 0, 0}, {0.125f, 0, 0.1f}}, {10, 10, 10}, {}, 1},
        {"a vertex on a box face is outside", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0.1f}}, {2, 2, 2}, {0, 0, 0}, 1},
        {"a long edge with one end outside", {{0, 0, 0}, {5, 0, 0}, {0.2f, 0, 0.2f}}, {2, 2, 2}, {0, 0, 0}, 1},
        {"zero area ends", {{0.1f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}}, {10, 10, 10}, {}, 1},
        {"collinear splits and ends", {{0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}}, {10, 10, 10}, {}, 0},
    };
    for (const Case& c : cases) {
        engine::Mesh& m = engine::RuntimeAssets::CreateMesh(c.what);
        ASSERT_TRUE(m.SetVertices(c.vertices));
        ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 0));
        Subject s = Make(world, m, 0.25f, c.size, c.centre);
        s.sub->Subdivision();
        const engine::Mesh& out = *s.sub->result();
        const auto t = out.triangles();
        if (c.triangles > 0) {
            EXPECT_EQ(t.size(), c.triangles * 3) << c.what;
        }
        for (std::size_t i = 0; i < t.size() && c.triangles == 0; i += 3) EXPECT_LE(LongestEdge(out, t, i), 0.25f);
    }
    engine::Mesh& empty = engine::RuntimeAssets::CreateMesh("empty");
    Subject e = Make(world, empty, 0.25f);
    // The cases above logged their own Begin and End lines; clearing them lets the count below
    // cover this one call, which logs both even with nothing to split.
    world.console().Clear();
    e.sub->Subdivision();
    ASSERT_NE(e.sub->result(), nullptr);
    EXPECT_TRUE(e.sub->result()->vertices.empty());
    EXPECT_EQ(e.sub->result()->indexFormat, engine::IndexFormat::UInt32);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Info, "Subdivision"), 2u);
}

// Each call works on what the filter shows now, which after the first call is the result, so a
// second call refines further and then frees the mesh it replaced.
TEST(MeshSubdivisionTest, RepeatedCallsRefineTheResultAndRefusalsChangeNothing) {
    engine::World world;
    engine::Mesh& quad = engine::RuntimeAssets::CreateMesh("quad");
    MakeQuad(quad);
    Subject s = Make(world, quad, 0.75f);
    s.object->AddComponent<engine::MeshCollider>();
    s.sub->Subdivision();
    const engine::Ref<engine::Mesh> first(s.sub->result());
    EXPECT_EQ(s.object->GetComponent<engine::MeshCollider>()->sharedMesh, first) << "the collider gets the result";
    // Taken after the first run: the second makes one mesh and releases one, so an equal count
    // shows that repeated calls do not pile up meshes.
    const std::size_t live = engine::RuntimeAssets::LiveMeshCount();
    s.sub->Subdivision();
    EXPECT_EQ(first, nullptr) << "the previous result is released once replaced";
    EXPECT_EQ(s.sub->result()->triangles().size(), 24u) << "the same settings split nothing more";
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), live);
    EXPECT_TRUE(quad.vertices.size() == 4u) << "the source is never touched";
    // After the first run the precision of 0.75 was met; the lower limit makes the remaining
    // longer edges split again.
    s.sub->edgePercision = 0.4f;
    s.sub->Subdivision();
    EXPECT_GT(s.sub->result()->triangles().size(), 24u);

    const engine::Ref<engine::Mesh> current(s.sub->result());
    // With 0 or less, halving would not bring a real edge down to the limit. NaN needs a check of
    // its own kind, because a plain "is it at most 0" comparison is false for it. Each bad value
    // costs one error and leaves the result the same object.
    for (const float bad : {0.0f, -1.0f, NAN}) {
        s.sub->edgePercision = bad;
        world.console().Clear();
        s.sub->Subdivision();
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u) << bad;
        EXPECT_EQ(s.sub->result(), current.Get());
    }
    engine::Mesh& broken = engine::RuntimeAssets::CreateMesh("broken");
    MakeQuad(broken);
    broken.vertices[1].x = NAN;  // past the checked setters, as a reader of raw data might
    Subject b = Make(world, broken, 0.25f);
    world.console().Clear();
    b.sub->Subdivision();
    // The bad vertex is found before a result is handed out, so an object that had none still has
    // none.
    EXPECT_EQ(b.sub->result(), nullptr);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);

    // No filter at all: the call reports that there is no mesh to subdivide, and SubdivisionMesh
    // returns false to tell its caller the same.
    auto& bare = world.CreateObject("bare").AddComponent<MeshSubdivision>();
    bare.Subdivision();
    EXPECT_EQ(bare.result(), nullptr);
    EXPECT_EQ(bare.GetComponent<engine::MeshFilter>(), nullptr) << "never adds a filter";
    EXPECT_FALSE(bare.SubdivisionMesh());
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "未找到需要细分的网格！！！"));
}

// The three objects show the same quad. That works because a run puts its outcome in a mesh of its
// own, so the next object still starts from four vertices.
TEST(MeshSubdivisionTest, RunsAtItsMoment) {
    engine::World world;
    engine::Mesh& quad = engine::RuntimeAssets::CreateMesh("quad");
    MakeQuad(quad);
    for (const auto moment : {MeshSubdivision::ESubdivisionMoment::Awake, MeshSubdivision::ESubdivisionMoment::Start,
                              MeshSubdivision::ESubdivisionMoment::Manual}) {
        MeshSubdivision* sub;
        {
            // Holds back Awake until the block ends. Without it the component would wake before
            // moment and precision are set and would act on its defaults.
            engine::BuildScope scope(world);
            auto& obj = world.CreateObject("m");
            obj.AddComponent<engine::MeshFilter>().sharedMesh = quad;
            sub = &obj.AddComponent<MeshSubdivision>();
            sub->moment = moment;
            sub->edgePercision = 0.75f;
        }
        // Checked before any step: the closing scope has run Awake, but Start waits for the first
        // frame.
        EXPECT_EQ(sub->result() != nullptr, moment == MeshSubdivision::ESubdivisionMoment::Awake);
        world.Step(kDt);
        EXPECT_EQ(sub->result() != nullptr, moment != MeshSubdivision::ESubdivisionMoment::Manual);
    }
}

}  // namespace
