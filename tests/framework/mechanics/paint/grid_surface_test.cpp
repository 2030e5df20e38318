/*
 * Drives a GridSurface on lattices small enough to work out every result by hand. MakeGrid or an
 * adopted quad supplies the mesh, and MakeBoard ties it and its layers to a surface. ModifyHeight
 * and ModifyVertex change the surface's own vertex records at once, while the blur and the copy
 * into the engine mesh happen in world.Step, so a frame must pass before the mesh or a blurred
 * colour is read. Paint progress comes straight from the records, through a vertex list cached in
 * grids.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;
using Lum::Grid::GridLayer;
using Lum::Grid::GridMesh;
using Lum::Grid::GridSurface;

// The n-th layer owns bit n - 1: layer a gives 1, layer b gives 2, and vertex 1 lies in both, so 1
// | 2 = 3. Layer 32 lands on the sign bit and its mask is negative, so a test for a set bit must
// compare with != 0 and not with > 0.
TEST(GridSurfaceTest, MaskBitsFromLayersAndTheSignBitLayer) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 1, 1, 1, 1);
    GridLayer& a = AddLayer(world, grid, {true, true, false, false}, {1, 1, 1, 1});
    GridLayer& b = AddLayer(world, grid, {false, true, true, false}, {1, 1, 1, 1});
    Board board = MakeBoard(world, grid, {&a, &b}, false);
    const auto& v = board.surface->GridVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].mask, 1);
    EXPECT_EQ(v[1].mask, 3);
    EXPECT_EQ(v[2].mask, 2);
    EXPECT_EQ(v[3].mask, 0);
    EXPECT_EQ(GridSurface::GetPaintMask(0), 0);
    EXPECT_EQ(GridSurface::GetPaintMask(-3), 0);
    EXPECT_EQ(GridSurface::GetPaintMask(2), 2);
    EXPECT_EQ(GridSurface::GetPaintMask(32), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(GridSurface::GetPaintMask(33), 1) << "wraps onto layer 1";
    EXPECT_EQ(board.surface->CalculatePaintProgressInArea(32), 0.0f) << "layer 32 holds no vertex";
    // The query has built its list although nothing matched: grids is set but empty, and the share
    // of an empty list is 0, not NaN.
    EXPECT_TRUE(board.surface->grids->empty());
}

// 4 x 4 cells make 5 x 5 = 25 vertices. However many edits a frame collects, Step uploads the
// finished lists once.
TEST(GridSurfaceTest, OneWriteBackPerFrameAndNoneWhenClean) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 4, 4, 1, 1);
    Board board = MakeBoard(world, grid, {}, false);
    engine::Mesh& mesh = *grid.Mesh();
    const auto before = mesh.writeCount();
    for (int i = 0; i < 25; ++i) board.surface->ModifyHeightColor(i, 0.01f * i, engine::Color::red, false);
    // Replaces the 0.01 x 3 = 0.03 that the loop gave this vertex; the last height before the
    // frame wins.
    board.surface->ModifyHeight(3, 0.5f);
    world.Step(kDt);
    EXPECT_EQ(mesh.writeCount(), before + 2) << "one SetVertices and one SetColors";
    EXPECT_NEAR(mesh.vertices[3].y, 0.5f, kTol);
    EXPECT_EQ(mesh.colors[7], engine::Color::red);
    EXPECT_EQ(mesh.normals.size(), 25u);
    EXPECT_EQ(mesh.tangents.size(), 25u);
    world.Step(kDt);
    EXPECT_EQ(mesh.writeCount(), before + 2) << "a clean frame writes nothing";
    EXPECT_FALSE(board.surface->isDirty());
}

TEST(GridSurfaceTest, BlurAveragesByNeighbourAlphaOnInteriorPaintedVertices) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 2, 2, 1, 1);  // the single interior vertex is (1, 1) = 4
    Board board = MakeBoard(world, grid, {}, false);
    GridSurface& s = *board.surface;
    // Row 1 is odd: the neighbours of 4 are 3, 5, (0, 1) = 1, 2 and (2, 1) = 7, 8.
    const engine::Color own(1, 0, 0, 1);
    // Alpha is a neighbour's blur weight, so clearing all nine vertices to alpha 0 silences the
    // neighbours that the next lines do not set.
    for (int i = 0; i < 9; ++i) s.ModifyHeightColor(i, 0.01f, engine::Color(0, 0, 0, 0), false);
    s.ModifyHeightColor(3, 0.01f, engine::Color(0, 1, 0, 0.5f), false);
    s.ModifyHeightColor(8, 0.01f, engine::Color(0, 0, 1, 1), true);  // a border vertex: never blurred
    s.ModifyHeightColor(0, 0.01f, engine::Color(1, 1, 1, 1), false);  // not a neighbour of an odd row's vertex
    s.ModifyHeightColor(4, 0.01f, own, true);
    world.Step(kDt);
    // Expected: red 1 / 2.5 = 0.4, green 0.5 / 2.5 = 0.2, blue 0.4, alpha 2.25 / 2.5 = 0.9. If the
    // white vertex 0 were counted with weight 1, red would be 2 / 3.5 = 0.57.
    const engine::Color c = s.GridVertices()[4].color;
    // (C + 0.5 x green(0.5 alpha) + 1 x blue) / (1 + 0.5 + 1), all four channels.
    EXPECT_NEAR(c.r, 1 / 2.5f, kTol);
    EXPECT_NEAR(c.g, 0.5f * 1 / 2.5f, kTol);
    EXPECT_NEAR(c.b, 1 / 2.5f, kTol);
    EXPECT_NEAR(c.a, (1 + 0.5f * 0.5f + 1) / 2.5f, kTol);
    // The frame that serves a blur request also clears it, so the next frame does not blur the
    // vertex again.
    EXPECT_FALSE(s.GridVertices()[4].cBlur);
    EXPECT_EQ(s.GridVertices()[8].color, engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(s.GridVertices()[8].cBlur) << "borders keep their request";

    // Neighbours of alpha 0 leave the colour alone; a vertex below 0.001 (no cFlag) is not blurred.
    for (int i = 0; i < 9; ++i) s.ModifyHeightColor(i, 0.01f, engine::Color(0, 1, 0, 0), false);
    s.ModifyHeightColor(4, 0.01f, own, true);
    world.Step(kDt);
    EXPECT_EQ(s.GridVertices()[4].color, own);
    // An opaque neighbour is put back so that a blur would show, as (own + green) / 2; only the
    // low height on the next line holds it off.
    s.ModifyHeightColor(3, 0.01f, engine::Color(0, 1, 0, 1), false);
    s.ModifyHeightColor(4, 0.0005f, own, true);
    world.Step(kDt);
    EXPECT_EQ(s.GridVertices()[4].color, own);
    EXPECT_FALSE(s.GridVertices()[4].cFlag);
}

// The share is painted / listed vertices x 1.05, capped at 1, so an area counts as full shortly
// before its last vertices are painted.
TEST(GridSurfaceTest, PaintedShareAndItsCachedArea) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 9, 9, 1, 1);  // 100 vertices
    std::vector<bool> firstHalf(100, false);
    for (int i = 0; i < 50; ++i) firstHalf[static_cast<std::size_t>(i)] = true;
    GridLayer& half = AddLayer(world, grid, firstHalf, std::vector<float>(100, 1));
    Board board = MakeBoard(world, grid, {&half}, false);
    GridSurface& s = *board.surface;
    // Area 0 is the whole surface. This first call also builds the list of all 100 vertices that
    // later calls reuse.
    EXPECT_EQ(s.CalculatePaintProgressInArea(0), 0.0f);
    for (int i = 0; i < 95; ++i) s.ModifyHeight(i, 0.0005f);
    EXPECT_NEAR(s.CalculatePaintProgressInArea(0), 0.9975f, kTol) << "any height above 0 counts";
    // 95 painted vertices gave 0.95 x 1.05 = 0.9975; the 96th gives 0.96 x 1.05 = 1.008, which the
    // cap brings down to 1.
    s.ModifyHeight(95, 1);
    EXPECT_EQ(s.CalculatePaintProgressInArea(0), 1.0f);
    EXPECT_EQ(s.CalculatePaintProgressInArea(1), 1.0f) << "the list of the first call is kept";
    // Without a list the next query collects the 50 vertices of layer 1. Ten of them go back to
    // height 0, which leaves 40 / 50 x 1.05 = 0.84; the old list would give 86 / 100 x 1.05 =
    // 0.903.
    s.grids.reset();
    for (int i = 0; i < 10; ++i) s.ModifyHeight(i, 0);
    EXPECT_NEAR(s.CalculatePaintProgressInArea(1), 40 / 50.0f * 1.05f, kTol);
    EXPECT_EQ(s.grids->size(), 50u);
}

TEST(GridSurfaceTest, DownHeightAndModifyVertex) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 1, 1, 1, 1);
    Board board = MakeBoard(world, grid, {}, false);
    GridSurface& s = *board.surface;
    s._isDownHeight = true;
    s.ModifyHeight(0, 0.25f);
    s.ModifyVertex(1, engine::Vector3(0.5f, 0.2f, -0.5f), true);
    world.Step(kDt);
    EXPECT_NEAR(grid.Mesh()->vertices[0].y, -0.25f, kTol);
    // The earlier call with true set the base position, y included. With false, x still moves to
    // 0.7, but the base y stays 0.2 and the rise goes into height: 0.5 - 0.2 = 0.3.
    s.ModifyVertex(1, engine::Vector3(0.7f, 0.5f, -0.4f), false);
    const auto& v = s.GridVertices()[1];
    EXPECT_NEAR(v.vertex.y, 0.2f, kTol);
    EXPECT_NEAR(v.height, 0.3f, kTol);
    EXPECT_NEAR(v.vertex.x, 0.7f, kTol);
    // Clearing first makes the count exact: one error each for index 4 (0 to 3 are valid), index
    // -1 and the NaN coordinate.
    world.console().Clear();
    s.ModifyHeight(4, 1);
    s.ModifyHeight(-1, 1);
    s.ModifyVertex(0, engine::Vector3(NAN, 0, 0), true);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 3u);
}

TEST(GridSurfaceTest, MismatchedMeshAndLayersAreRefused) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 2, 2, 1, 1);
    GridLayer& shortLayer = AddLayer(world, grid, {true, true}, {1, 1});
    Board board = MakeBoard(world, grid, {&shortLayer}, true);
    EXPECT_EQ(board.surface->GridVertices().size(), 9u);
    EXPECT_FALSE(board.surface->IsLayerUsable(1));
    EXPECT_EQ(board.surface->GridVertices()[0].mask, 0) << "a mismatched layer counts as empty";
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "layer 1"));
    bool called = false;
    // A fill of an unusable layer must not report completion, so the callback has to stay silent
    // for all 20 frames.
    board.paintable->PaintFill(1, 0.1f, [&] { called = true; });
    Steps(world, 20);
    EXPECT_FALSE(called);

    // An adopted mesh of another size than the lattice gives no records.
    engine::Mesh& quad = engine::RuntimeAssets::CreateMesh("quad");
    MakeQuad(quad);
    auto& obj = world.CreateObject("adopting");
    obj.AddComponent<engine::MeshFilter>().sharedMesh = quad;
    // Held on the heap so that the scope can end at the delete, once _row and _col are set and
    // before the board is made.
    engine::BuildScope* scope = new engine::BuildScope(world);
    auto& g = obj.AddComponent<GridMesh>();
    g._row = g._col = 3;
    delete scope;
    world.console().Clear();
    Board other = MakeBoard(world, g, {}, true);
    EXPECT_TRUE(other.surface->GridVertices().empty());
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "4 vertices where the 3 x 3 lattice has 16"));
    // Without records even index 0 is out of range; this call, the stroke and the progress query
    // must all cope with an empty list.
    other.surface->ModifyHeight(0, 1);
    auto& pen = obj.AddComponent<Lum::Grid::GridPaintPen>();
    other.paintable->Paint(engine::Vector3(0, 0, 0), pen, engine::Color::red, false, false, 0);
    EXPECT_TRUE(other.paintable->PaintList().empty());
    EXPECT_EQ(other.surface->CalculatePaintProgressInArea(0), 0.0f);

    // A mesh without colours gives white records.
    engine::Mesh& plain = engine::RuntimeAssets::CreateMesh("plain");
    MakeQuad(plain);
    auto& o2 = world.CreateObject("plain");
    o2.AddComponent<engine::MeshFilter>().sharedMesh = plain;
    auto& g2 = o2.AddComponent<GridMesh>();
    Board third = MakeBoard(world, g2, {}, false);
    ASSERT_EQ(third.surface->GridVertices().size(), 4u);
    EXPECT_EQ(third.surface->GridVertices()[2].color, engine::Color::white);
}

}  // namespace
