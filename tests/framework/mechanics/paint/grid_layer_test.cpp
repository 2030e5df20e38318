/*
 * Checks the per-vertex lists behind a paint layer: its stretch heights and the mask that says
 * which grid vertices belong to it. Each test builds a grid first and then a layer on it, because
 * row and column lookups in the mask need the grid's row length. The lists can be cloned or
 * shared, and a write through a shared one changes what later reads see.
 */
#include <gtest/gtest.h>

#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;
using Lum::Grid::GridLayer;
using Lum::Grid::GridMask;
using Lum::Grid::GridMesh;

TEST(GridLayerTest, HeightsAreWeightTimesStretchHeightAndSettersClamp) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 1, 1, 1, 1);
    GridLayer& layer = AddLayer(world, grid, {true, false, true, true}, {0, 0.5f, 1, 1});
    // Vertex 1 is off the mask yet gets 0.5 * 0.05 = 0.025: the mask does not filter the heights.
    EXPECT_EQ(*layer.GetHeights(false), (std::vector<float>{0, 0.025f, 0.05f, 0.05f}));
    layer.SetStretchSoftness(0);
    EXPECT_EQ(layer.StretchSoftness(), 0.001f);
    layer.SetStretchHeight(-1);
    EXPECT_EQ(layer.StretchHeight(), 0.0f);

    // Authored values pass the same rules when the layer is created.
    GridLayer& authored = AddLayer(world, grid, {}, {1}, -1);
    EXPECT_EQ(authored.StretchHeight(), 0.0f);
    EXPECT_EQ(*authored.GetHeights(false), std::vector<float>{0});
    EXPECT_EQ(authored.gridMask(), authored.GetComponent<GridMask>());
}

TEST(GridLayerTest, ClonedListsAreIndependentAndUnclonedOnesShared) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 1, 1, 1, 1);
    GridLayer& layer = AddLayer(world, grid, {true, false, true, false}, {1, 1, 1, 1});
    GridMask& mask = *layer.gridMask();
    auto copy = layer.GetHeights(true);
    (*copy)[0] = 9;
    EXPECT_EQ((*layer.GetHeights(false))[0], 0.05f);
    EXPECT_EQ(layer.GetHeights(false), layer.GetHeights(false)) << "the same list each time";
    (*layer.GetHeights(false))[1] = 3;
    // The write survives the next read, so an unchanged layer does not refill its shared list.
    EXPECT_EQ((*layer.GetHeights(false))[1], 3.0f);

    auto masks = mask.GetMasks(true);
    (*masks)[1] = true;
    EXPECT_FALSE(mask.IsMask(1));
    (*mask.GetMasks(false))[1] = true;
    EXPECT_TRUE(mask.IsMask(1));
    EXPECT_EQ(mask.GetEdges(false), mask.GetEdges(false));
    EXPECT_NE(mask.GetEdges(true), mask.GetEdges(false));
}

TEST(GridMaskTest, MembershipIsBoundsCheckedAndTakesColFromTheLayersGrid) {
    engine::World world;
    GridMesh& grid = MakeGrid(world, 1, 2, 1, 1);  // 2 x 3 vertices
    GridLayer& layer = AddLayer(world, grid, {false, false, true, false, true, false}, std::vector<float>(6, 1));
    GridMask& mask = *layer.gridMask();
    EXPECT_FALSE(mask.IsMask(-1));
    EXPECT_FALSE(mask.IsMask(6));
    EXPECT_TRUE(mask.IsMask(2));
    // With three vertices per row, (1, 1) is entry 1 * 3 + 1 = 4, which is set, and (1, 0) is
    // entry 3, which is not.
    EXPECT_TRUE(mask.IsMask(1, 1));
    EXPECT_FALSE(mask.IsMask(1, 0));
    EXPECT_EQ(mask.gridLayer(), &layer);
    // Without a grid the row length is unknown, so the cell form answers false although entry 4 is
    // still set.
    layer._gridMesh = nullptr;
    EXPECT_FALSE(mask.IsMask(1, 1)) << "no grid mesh: no cells";
    auto& alone = world.CreateObject("alone").AddComponent<GridMask>();
    EXPECT_FALSE(alone.IsMask(0, 0));
}

}  // namespace
