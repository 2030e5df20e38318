// The "GridPaint" bundle packed from content/: its templates build with the registered types, the layer
// lists follow their rules, and a stroke paints the board as a level would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/scalar_math.h"

#include "engine/all/register_types.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/instantiate.h"
#include "framework/mechanics/paint/grid_painter.h"
#include "framework/mechanics/paint/mesh_subdivision.h"
#include "framework/mechanics/paint/pixel_catcher.h"
#include "framework/mechanics/paint/register_types.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;
using Lum::Grid::GridLayer;
using Lum::Grid::GridMask;
using Lum::Grid::GridMesh;
using Lum::Grid::GridPainter;
using Lum::Grid::GridPaintable;
using Lum::Grid::GridSurface;

// Packs the real content into a temporary folder and opens the bundle anew for each test, so the
// tests check the authored data together with the code. Types and loaders are registered before
// the bundle is opened, because its templates are built from them. Tests work on placed copies,
// not on the loaded prototypes.
class GridPaintContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterPaintTypes(engine::TypeRegistry::Global());
        engine::InstallContentLoaders();
        // A fatal assertion inside a helper only leaves that helper. The wrapper makes SetUp stop
        // as well, before it tries to open a bundle that was not packed.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        bundle = engine::BundleFile::Open(out / "StreamingAssets/AssetBundles/StandaloneWindows/grid_paint.orv", 7);
        ASSERT_TRUE(bundle) << (world.console().Lines().empty() ? "" : world.console().Lines().back().text);
    }
    // Runs before the fixture's members are destroyed, so the bundles are unloaded while the world
    // and the folder still exist.
    void TearDown() override { engine::BundleFile::UnloadAll(true); }
    // Loads the named prototype and returns a fresh copy of it. On a failed load the last console
    // line is added to the message, since that is where the reason is likely to be.
    engine::SceneObject& Place(const char* name) {
        const engine::Ref<engine::SceneObject> prototype = bundle->Load<engine::SceneObject>(name);
        EXPECT_TRUE(prototype) << name << ": "
                               << (world.console().Lines().empty() ? "" : world.console().Lines().back().text);
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(prototype);
        return *copy;
    }

    engine::testing::TempFolder out;
    engine::World world;
    engine::Ref<engine::BundleFile> bundle;
};

TEST_F(GridPaintContentTest, EveryEntryLoadsAndTheLayerListsFollowTheirRules) {
    for (const std::string& entry : bundle->AssetNames()) EXPECT_TRUE(bundle->Load(entry)) << entry;
    engine::SceneObject& board = Place("paintBoard");
    GridMesh& grid = *board.GetComponent<GridMesh>();
    const auto layers = board.GetComponentsInChildren<GridLayer>();
    ASSERT_EQ(layers.size(), 2u);
    for (int r = 0; r <= 16; ++r) {
        for (int c = 0; c <= 16; ++c) {
            float x, z;
            grid.ConvertGridToLocal(r, c, x, z);
            const double d = std::hypot(static_cast<double>(x), static_cast<double>(z));
            const std::size_t i = static_cast<std::size_t>(grid.GetGridIndex(r, c));
            // The authored rules, by distance from the board's centre: layer one is a disc, layer
            // two a ring, with a gap from 0.5 to 0.6 that belongs to neither.
            const bool inDisc = d < 0.5, inRing = d > 0.6 && d < 0.9;
            EXPECT_EQ(layers[0]->gridMask()->IsMask(static_cast<int>(i)), inDisc) << r << "," << c;
            // The disc's weight fades over its outer 0.1: at d = 0.45 it is 0.05 / 0.1 = 0.5, and
            // from 0.4 inwards it is capped at 1. The ring below has no fade.
            EXPECT_NEAR(layers[0]->_stretchWeights[i], inDisc ? std::min(1.0, (0.5 - d) / 0.1) : 0.0, 1e-5);
            EXPECT_EQ(layers[1]->gridMask()->IsMask(static_cast<int>(i)), inRing) << r << "," << c;
            EXPECT_EQ(layers[1]->_stretchWeights[i], inRing ? 1.0f : 0.0f);
        }
    }
    EXPECT_TRUE(layers[1]->useSelfColor);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(GridPaintContentTest, AStrokeAcrossLayerOnePaintsItAndAFillCompletesIt) {
    engine::SceneObject& board = Place("paintBoard");
    world.Step(kDt);
    GridSurface& surface = *board.GetComponent<GridSurface>();
    GridPaintable& paintable = *board.GetComponent<GridPaintable>();
    GridPainter& painter = *board.GetComponentInChildren<GridPainter>();
    engine::Mesh& mesh = *board.GetComponent<GridMesh>()->Mesh();
    // Rows and columns run from 0 to 16, so there are 17 * 17 = 289 vertices.
    ASSERT_EQ(surface.GridVertices().size(), 289u);

    engine::Transform& brush = painter.transform();
    // The brush is placed before PaintBegin because that call stamps at once where the brush is.
    // The path from -0.4 to 0.4 stays inside the disc of layer one.
    brush.SetPosition(engine::Vector3(-0.4f, 0, 0));
    painter.PaintBegin();
    for (int frame = 1; frame <= 60; ++frame) {
        brush.SetPosition(engine::Vector3(-0.4f + 0.8f * static_cast<float>(frame) / 60, 0, 0));
        painter.PaintUpdate();
        // Read after PaintUpdate, so what counts is the writing done by the step. One write-back
        // raises the counter by 2, however many stamps or flows the frame had.
        const auto writes = mesh.writeCount();
        world.Step(kDt);
        EXPECT_EQ(mesh.writeCount(), writes + 2) << "one write-back in frame " << frame;
    }
    painter.PaintEnd();
    Steps(world, 100);
    // The painter has stopped stamping, but flows may still be running. Ending the paintable puts
    // them at their final heights, and the next step carries that to the mesh.
    paintable.PaintEnd();
    world.Step(kDt);

    surface.grids.reset();
    const float first = surface.CalculatePaintProgressInArea(1);
    EXPECT_GT(first, 0.0f);
    EXPECT_LE(first, 1.0f);
    surface.grids.reset();
    // Areas are numbered from 1, so 2 is the ring. It starts at 0.6, out of the stroke's reach,
    // and its progress must be exactly 0.
    EXPECT_EQ(surface.CalculatePaintProgressInArea(2), 0.0f);
    for (const auto& v : surface.GridVertices()) {
        // A neighbour of the layer takes part in the smoothing and gets flows capped at 0: never raised.
        if ((v.mask & GridSurface::GetPaintMask(1)) == 0) {
            // An untouched vertex rests at kEpsilon and not at 0, which is why the bound is not
            // zero.
            EXPECT_LE(v.height, engine::math::kEpsilon);
        }
    }
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);

    int calls = 0;
    paintable.PaintFill(1, 0.5f, [&] { ++calls; });
    // 40 steps of 0.02 s are 0.8 s, enough for a fill of 0.5 s. The extra steps also show that the
    // callback is not repeated.
    Steps(world, 40);
    EXPECT_EQ(calls, 1);
    surface.grids.reset();
    // Exact equality holds because a fill ends on the target heights themselves. A stroke gives no
    // such promise, as the bounds on the first share show.
    EXPECT_EQ(surface.CalculatePaintProgressInArea(1), 1.0f);
}

TEST_F(GridPaintContentTest, TheHillThePictureAndThePanel) {
    engine::SceneObject& hill = Place("hillBoard");
    const engine::Mesh& lifted = *hill.GetComponent<GridMesh>()->Mesh();
    float top = 0;
    for (const auto& v : lifted.vertices) top = std::max(top, v.y);
    EXPECT_NEAR(top, 0.2f, kTol);

    engine::SceneObject& catcher = Place("pictureCatcher");
    const engine::Ref<engine::Texture2D> picture = bundle->Load<engine::Texture2D>("picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(catcher.GetComponent<Lum::PixelCatcher>()->GetPixelFromTexture2D(*picture, {3.5f, 5.5f, 0}),
              engine::Color32(96, 160, 116, 255));

    engine::SceneObject& panel = Place("subdividedPanel");
    const engine::Ref<engine::Mesh> source = bundle->Load<engine::Mesh>("panel");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->triangles().size(), 6u);
    world.Step(kDt);
    const engine::Mesh* result = panel.GetComponent<MeshSubdivision>()->result();
    ASSERT_NE(result, nullptr);
    EXPECT_GT(result->triangles().size(), 6u);
    EXPECT_EQ(panel.GetComponent<engine::MeshCollider>()->sharedMesh.Get(), result);
    // Other copies may use the same bundle mesh, so the subdivision has to put its triangles in a
    // mesh of its own.
    EXPECT_EQ(source->triangles().size(), 6u) << "the bundle's mesh is left as it is";
    engine::DestroyImmediate(*const_cast<engine::Mesh*>(result));
    // The filter's reference turns null along with the result, which proves that it pointed at the
    // subdivided mesh and not at the source.
    EXPECT_EQ(panel.GetComponent<engine::MeshFilter>()->sharedMesh, nullptr);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
