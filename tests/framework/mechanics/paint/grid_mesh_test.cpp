/*
 * Exercises the grid from settings to mesh and back: building the vertex lattice, turning
 * positions into cells and rectangles, and lifting vertices from a height map. Settings are plain
 * fields that take effect when UpdateMesh runs, which checks them, builds a mesh and puts it in
 * the object's mesh filter. The last tests fill the height map itself, first from colliders and
 * then by smoothing with the neighbours that the shifted odd rows imply. Refused input is expected
 * to log an error and keep the earlier state.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <limits>
#include <numeric>

#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "framework/mechanics/paint/grid_heightmap_creator.h"
#include "framework/mechanics/paint/grid_heightmap_object.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;
using Lum::Grid::GridHeightmapCreator;
using Lum::Grid::GridHeightmapObject;
using Lum::Grid::GridMesh;

TEST(GridMeshTest, OneCellLatticeAndTheShiftOfOddRows) {
    engine::World world;
    GridMesh& one = MakeGrid(world, 1, 1, 1, 1);
    engine::Mesh* mesh = one.Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 4u);
    // Vertices 0 and 1 form row 0, 2 and 3 form row 1. The two triangles share the diagonal 1-2
    // and wind the same way.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 3, 1, 2}));
    EXPECT_EQ(mesh->name(), fmt::format("gridmesh{}", mesh->instanceId()));
    EXPECT_EQ(one.MeshFilter()->sharedMesh.Get(), mesh);
    EXPECT_TRUE(one.ownsMesh());

    GridMesh& shifted = MakeGrid(world, 1, 2, 2, 1);
    const engine::Mesh& m = *shifted.Mesh();
    const int last = shifted.GetGridIndex(1, 2);
    // Column spacing is 2 / 2 = 1 and the origin is x = -1, so column 2 lies at 1. Row 1 is odd
    // and adds half a column: 1.5. The texture coordinate follows the shift, (1.5 + 1) / 2 = 1.25,
    // and so runs past 1.
    EXPECT_NEAR(m.vertices[last].x, 1.5f, kTol);
    EXPECT_NEAR(m.uv[last].x, 1.25f, kTol);
    EXPECT_NEAR(m.uv[0].y, 1.0f, kTol) << "row 0 lies at v = 1";
}

TEST(GridMeshTest, FourByFourLatticeIsFlatAndTilesItsArea) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 4, 4, 2, 1);
    const engine::Mesh& m = *grid.Mesh();
    ASSERT_EQ(m.vertices.size(), 25u);
    for (int r = 0; r <= 4; ++r) {
        for (int c = 0; c <= 4; ++c) {
            const engine::Vector3 v = m.vertices[grid.GetGridIndex(r, c)];
            // Columns are 2 / 4 = 0.5 apart, which makes the odd-row shift 0.25. Rows are 1 / 4 =
            // 0.25 apart and are not shifted in z.
            EXPECT_NEAR(v.x, 0.5f * c - 1 + (r % 2) * 0.25f, kTol) << r << "," << c;
            EXPECT_NEAR(v.z, 0.25f * r - 0.5f, kTol);
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_NEAR(m.uv[grid.GetGridIndex(r, c)].y, 1 - 0.25f * r, kTol);
            EXPECT_EQ(m.colors[grid.GetGridIndex(r, c)], engine::Color::white);
        }
    }
    const auto tris = m.triangles();
    ASSERT_EQ(tris.size(), 4u * 4 * 6);
    float area = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const auto& v = m.vertices;
        // The cross product of two edges points to the side the triangle faces, so a positive y
        // proves the winding and rules out a triangle of zero area.
        const engine::Vector3 n = engine::Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        EXPECT_GT(n.y, 0) << "every triangle faces +Y";
        area += TriangleArea(m, tris, i);
    }
    // The half-column shift moves area from the left edge to the right one: the sum is unchanged.
    EXPECT_NEAR(area, 2.0f, kTol);
    for (const auto& n : m.normals) EXPECT_NEAR((n - engine::Vector3(0, 1, 0)).magnitude(), 0, kTol);
}

// The vertex count is (row + 1) * (col + 1): 2 * 32767 = 65534, 255 * 257 = 65535 and 256 * 257 =
// 65792. At 65535 vertices the highest index, 65534, would still fit 16 bits, but the wider format
// is already expected there.
TEST(GridMeshTest, IndexFormatTurns32BitAt65535Vertices) {
    engine::World world;
    struct Case {
        int row, col;
        std::size_t vertices;
        engine::IndexFormat format;
    };
    for (const Case& c : {Case{1, 32766, 65534, engine::IndexFormat::UInt16},
                          Case{254, 256, 65535, engine::IndexFormat::UInt32},
                          Case{255, 256, 65792, engine::IndexFormat::UInt32}}) {
        GridMesh& grid = MakeGrid(world, c.row, c.col, 1, 1);
        const engine::Mesh& m = *grid.Mesh();
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.indexFormat, c.format) << c.vertices;
        EXPECT_EQ(m.triangles().size(), static_cast<std::size_t>(c.row) * c.col * 6);
    }
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

TEST(GridMeshTest, ConversionsRoundTripAndRoundHalvesToEven) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 6, 5, 1.2f, 0.9f);
    for (int r = 0; r <= 6; ++r) {
        for (int c = 0; c <= 5; ++c) {
            float x, z;
            grid.ConvertGridToLocal(r, c, x, z);
            // Values that no cell of this lattice has, so a call that returned true without
            // writing its outputs would fail the comparison.
            int rr = -9, cc = -9;
            ASSERT_TRUE(grid.ConvertLocalToGrid(x, z, rr, cc));
            EXPECT_EQ(rr, r);
            EXPECT_EQ(cc, c);
        }
    }
    // Spacing 0.15: halfway between rows 0 and 1 goes to row 0, between 1 and 2 to row 2.
    int r, c;
    // A tie goes to the even row: 0.5 becomes 0 here and 1.5 becomes 2 below. Rounding halves
    // upwards would give row 1 in the first case.
    ASSERT_TRUE(grid.ConvertLocalToGrid(grid.OriginX(), grid.OriginZ() + 0.5f * grid.RPercision(), r, c));
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(grid.ConvertLocalToGrid(grid.OriginX() + 0.5f * grid.CPercision(), grid.OriginZ() + 1.5f * grid.RPercision(), r, c));
    EXPECT_EQ(r, 2);
    // Row -1 is odd: its half-column shift is -1/2, so the point of column 0 of row -1 is x = originX - cP/2.
    ASSERT_TRUE(grid.ConvertLocalToGrid(grid.OriginX() - 0.5f * grid.CPercision(), grid.OriginZ() - grid.RPercision(), r, c));
    // Cells outside the lattice are reported as they are, not clamped, so a caller has to check
    // the range before it indexes with them. The negative shift matches C++, where -1 % 2 is -1.
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, 0);
    // The world form goes through the grid's transform.
    grid.transform().SetPosition(engine::Vector3(10, 0, 0));
    // The position is moved back into the grid's frame, so the 10 cancels out. The height of 5 has
    // no influence on the cell.
    ASSERT_TRUE(grid.ConvertWorldToGrid(engine::Vector3(10 + grid.OriginX(), 5, grid.OriginZ()), r, c));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // Non-finite input is refused and leaves the outputs alone.
    r = c = 7;
    EXPECT_FALSE(grid.ConvertLocalToGrid(std::numeric_limits<float>::quiet_NaN(), 0, r, c));
    EXPECT_FALSE(grid.ConvertWorldToGrid(engine::Vector3(INFINITY, 0, 0), r, c));
    // Each refused call logs one error, which makes two in the whole test.
    EXPECT_EQ(r, 7);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 2u);
}

TEST(GridMeshTest, RectangleClampsAndReachesTwoCellsAtOneSpacing) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 10, 10, 1, 1);
    int rs, cs, re, ce;
    float x, z;
    grid.ConvertGridToLocal(4, 5, x, z);
    ASSERT_TRUE(grid.CalculateRectangleByLocal(x, z, grid.RPercision(), rs, cs, re, ce));
    // Around row 4 and column 5 the window is two cells each way, 2..6 and 3..7, though the radius
    // is a single spacing of 0.1.
    EXPECT_EQ(rs, 2);
    EXPECT_EQ(re, 6);
    EXPECT_EQ(cs, 3);
    EXPECT_EQ(ce, 7);
    // The centre is the lattice corner, so the unclamped start would be negative in both
    // directions.
    ASSERT_TRUE(grid.CalculateRectangleByLocal(-0.5f, -0.5f, 0.35f, rs, cs, re, ce));
    EXPECT_EQ(rs, 0);
    EXPECT_EQ(cs, 0);
    // 1e30 / 0.1 is far beyond the range of int, where a plain float to int cast is undefined in
    // C++. The expected result is the whole lattice, 0..10.
    ASSERT_TRUE(grid.CalculateRectangleByLocal(0, 0, 1e30f, rs, cs, re, ce)) << "a huge radius saturates";
    EXPECT_EQ(rs, 0);
    EXPECT_EQ(cs, 0);
    EXPECT_EQ(re, 10);
    EXPECT_EQ(ce, 10);
    ASSERT_TRUE(grid.CalculateRectangleByLocal(1e30f, -1e30f, 0.1f, rs, cs, re, ce)) << "saturated cells";
    // A rectangle wholly off the grid is still a success. It is empty because its start lies past
    // its end, so a loop from rs to re does nothing.
    EXPECT_GT(rs, re);
}

TEST(GridMeshTest, HeightMapSamplesClampAndAMissingSampleReadsZero) {
    engine::World world;
    GridHeightmapObject hm;
    hm.row = 2;
    hm.col = 3;
    hm.samples = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Both fractions are clamped to 0..1 first: 1.5 becomes row 2 and -2 becomes column 0. With 4
    // samples per row that is entry 2 * 4 + 0 = 8.
    EXPECT_EQ(hm.GetSample(1.5f, -2), 8.0f) << "the last row, the first column";
    // Row 0.5 * 2 = 1 and column 0.5 * 3 = 1.5, rounded to 2, give entry 1 * 4 + 2 = 6.
    EXPECT_EQ(hm.GetSample(0.5f, 0.5f), 6.0f) << "1.5 rounds to the even column 2";
    Registered<GridHeightmapObject> unsampled(world);
    EXPECT_EQ(unsampled.GetSample(0.5f, 0.5f), 0.0f);
    hm.samples.resize(5);
    // The last cell would be entry 11, but five samples are left. The length of the list is
    // checked, not just row and col.
    EXPECT_EQ(hm.GetSample(1, 1), 0.0f) << "a list shorter than the lattice";

    // A grid lifted by an unsampled asset is flat.
    engine::BuildScope* scope = new engine::BuildScope(world);
    auto& obj = world.CreateObject("lifted");
    auto& grid = obj.AddComponent<GridMesh>();
    grid._row = grid._col = 4;
    grid._heightmapObj = unsampled;
    // The scope ends after the fields are set, so that the component starts up with these values
    // and not with its defaults.
    delete scope;
    ASSERT_TRUE(grid.UpdateMesh());
    for (const auto& v : grid.Mesh()->vertices) EXPECT_EQ(v.y, 0.0f);
    // A sampled one lifts it: fraction (r / row, c / col) of the asset's lattice.
    unsampled.row = unsampled.col = 1;
    unsampled.samples = {0, 0, 0, 0.5f};
    // The samples are read while the mesh is built, so a changed asset shows after another
    // UpdateMesh.
    ASSERT_TRUE(grid.UpdateMesh());
    EXPECT_EQ(grid.Mesh()->vertices[static_cast<std::size_t>(grid.GetGridIndex(4, 4))].y, 0.5f);
    // Vertex (1, 1) asks for fraction 0.25 of a one-cell lattice, which rounds to sample (0, 0)
    // and its height 0. There is no blending between samples. Vertex (4, 4) asks for fraction 1
    // and gets the last one, 0.5.
    EXPECT_EQ(grid.Mesh()->vertices[static_cast<std::size_t>(grid.GetGridIndex(1, 1))].y, 0.0f);
}

TEST(GridMeshTest, AdoptsTheFiltersMeshAndDestroysOnlyItsOwn) {
    engine::World world;
    engine::Mesh& shared = engine::RuntimeAssets::CreateMesh("shared");
    MakeQuad(shared);
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    a.AddComponent<engine::MeshFilter>().sharedMesh = shared;
    b.AddComponent<engine::MeshFilter>().sharedMesh = shared;
    // The filter already holds a mesh when the grid is added, and this order is what makes the
    // grid adopt it.
    auto& grid = a.AddComponent<GridMesh>();
    EXPECT_EQ(grid.Mesh(), &shared) << "adopted, not generated";
    EXPECT_FALSE(grid.ownsMesh());
    const std::size_t live = engine::RuntimeAssets::LiveMeshCount();
    // The first rebuild adds a mesh next to the adopted one, which object b still shows. The
    // second replaces the grid's own mesh, so the live count stays at one more.
    ASSERT_TRUE(grid.UpdateMesh());
    EXPECT_TRUE(b.GetComponent<engine::MeshFilter>()->sharedMesh) << "the adopted mesh survives";
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), live + 1);
    const engine::Ref<engine::Mesh> made(grid.Mesh());
    ASSERT_TRUE(grid.UpdateMesh());
    // A Ref to a destroyed object compares equal to nullptr, so it can be asked after the mesh is
    // gone. A raw pointer would dangle.
    EXPECT_EQ(made, nullptr) << "its own mesh is destroyed";
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), live + 1);
    engine::DestroyImmediate(*grid.Mesh());
    EXPECT_EQ(grid.MeshFilter()->sharedMesh, nullptr);
}

TEST(GridMeshTest, SettingsThatDivideAreRefused) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 2, 2, 1, 1);
    const engine::Ref<engine::Mesh> before(grid.Mesh());
    struct Case {
        int row, col;
        float width, height;
    };
    // Row and column counts of zero or less, sizes that are zero, NaN or infinite, and a lattice
    // of 100001 * 100001 vertices, about 10^10, which is more than a 32-bit index can address.
    for (const Case& c : {Case{0, 2, 1, 1}, Case{2, -1, 1, 1}, Case{2, 2, 0, 1}, Case{2, 2, 1, NAN},
                          Case{2, 2, 1, INFINITY}, Case{100000, 100000, 1, 1}}) {
        grid._row = c.row;
        grid._col = c.col;
        grid._width = c.width;
        grid._height = c.height;
        world.console().Clear();
        EXPECT_FALSE(grid.UpdateMesh());
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "GridMesh.UpdateMesh"), 1u);
        EXPECT_EQ(grid.Mesh(), before.Get());
        // 3 * 3 vertices from the last accepted settings: a refusal must come before any derived
        // value is overwritten, or the counts would no longer match the mesh that is kept.
        EXPECT_EQ(grid.GPCount(), 9) << "derived values kept";
    }
}

TEST(GridHeightmapCreatorTest, SamplesTheCollidersBelow) {
    engine::World world;
    auto& box = world.CreateObject("box");
    box.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.5f, 0.4f, 2);  // top at y 0.2, x -0.25..0.25
    auto& creator = world.CreateObject("creator").AddComponent<GridHeightmapCreator>();
    Registered<GridHeightmapObject> hm(world);
    creator._sampleRow = 2;
    creator._sampleCol = 2;
    // No smoothing, so that the raw hits can be compared. A smoothed centre would mix 0.2 with the
    // zeros beside it.
    creator._smoothCount = 0;

    creator.SampleHeightmap();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "数据对象不能为空！！！"));
    creator._heightmapObj = hm;
    creator._sampleMask = 0;
    creator.SampleHeightmap();
    // A miss is stored as 0, so the list has its full 3 * 3 entries even if nothing is hit.
    EXPECT_EQ(hm.samples, std::vector<float>(9, 0.0f)) << "mask 0 hits nothing";
    // In -1 every bit is set, so the mask accepts all layers.
    creator._sampleMask = -1;
    creator.SampleHeightmap();
    ASSERT_EQ(hm.samples.size(), 9u);
    for (int r = 0; r <= 2; ++r) {
        EXPECT_EQ(hm.samples[0 + r * 3], 0.0f) << "x -0.5 misses";
        EXPECT_NEAR(hm.samples[1 + r * 3], 0.2f, kTol) << "x 0 hits the top";
        EXPECT_EQ(hm.samples[2 + r * 3], 0.0f) << "x 0.5 misses";
    }
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, "Sample Vertices: 9"));
    // In the creator's frame: moved by +0.5 in x, its first column now lies over the box.
    creator.transform().SetPosition(engine::Vector3(0.5f, 0, 0));
    creator.SampleHeightmap();
    EXPECT_NEAR(hm.samples[0], 0.2f, kTol);
    // Column 1 now samples world x 0.5, beyond the box edge at 0.25.
    EXPECT_EQ(hm.samples[1], 0.0f);

    creator._sampleCol = 0;
    const auto kept = hm.samples;
    world.console().Clear();
    creator.SampleHeightmap();
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(hm.samples, kept);
}

TEST(GridHeightmapCreatorTest, SmoothingReadsTheGridsNeighbourPairsOfThePreviousPass) {
    engine::World world;
    auto& creator = world.CreateObject("creator").AddComponent<GridHeightmapCreator>();
    Registered<GridHeightmapObject> hm(world);
    hm.row = hm.col = 2;
    creator._heightmapObj = hm;
    struct Case {
        int index;
        float expected;
    };
    // Row 1 is odd: the rows around give columns (1, 2), so sample (0, 0) does not count and (0, 2) does.
    for (const Case& c : {Case{4, 1}, Case{0, 0}, Case{2, 1}, Case{8, 1}, Case{6, 0}, Case{3, 1}}) {
        // One sample of 7 among zeros shows which neighbours count. The mean is taken over seven
        // samples: the centre, left and right, and two in each adjacent row. A counted neighbour
        // gives 7 / 7 = 1, any other gives 0.
        hm.samples = std::vector<float>(9, 0.0f);
        hm.samples[static_cast<std::size_t>(c.index)] = 7;
        creator.SampleSmooth(1);
        EXPECT_EQ(hm.samples[4], c.expected) << c.index;
    }
    hm.samples = std::vector<float>(9, 0.0f);
    hm.samples[4] = 7;
    // Zero passes must leave the samples as they are.
    creator.SampleSmooth(0);
    EXPECT_EQ(hm.samples[4], 7.0f);
}

}  // namespace
