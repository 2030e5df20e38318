#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/grid_painter.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;
using Lum::Grid::GridLayer;
using Lum::Grid::GridMesh;
using Lum::Grid::GridPainter;
using Lum::Grid::GridPaintPen;
using Lum::Grid::GridPaintable;

// An 8 x 8 lattice of spacing 0.1 (local -0.4..0.4), a surface, a paintable and the default pen.
class PaintableTest : public ::testing::Test {
  protected:
    // Called by each test and not by SetUp, because layers and grid colours have to be in place
    // before the board is made from them.
    void Build(const std::vector<GridLayer*>& layers = {}) {
        board = MakeBoard(world, *grid, layers);
        pen = &world.CreateObject("pen").AddComponent<GridPaintPen>();
    }
    const GridPaintable::PaintVertex& At(int r, int c) const {
        return board.paintable->PaintVertices()[static_cast<std::size_t>(grid->GetGridIndex(r, c))];
    }
    void LocalOf(int r, int c, float& x, float& z) const { grid->ConvertGridToLocal(r, c, x, z); }
    std::vector<bool> All(bool v) const { return std::vector<bool>(81, v); }

    engine::World world;
    // Members are initialised in the order they are declared, so world has to stay above this
    // line.
    GridMesh* grid = &MakeGrid(world, 8, 8, 0.8f, 0.8f);
    Board board;
    GridPaintPen* pen = nullptr;
};

TEST_F(PaintableTest, AStampPaintsOnlyInteriorCellsWithASmoothedDepth) {
    Build();
    float x, z;
    LocalOf(4, 4, x, z);
    board.paintable->PaintPoint(x, z, *pen, engine::Color::red, false, 0);
    const auto& list = board.paintable->PaintList();
    ASSERT_FALSE(list.empty());
    for (const int i : list) {
        // A row has 9 vertices, so index 40 is row 4, column 4, the centre used throughout.
        const int r = i / 9, c = i % 9;
        EXPECT_TRUE(r > 0 && r < 8 && c > 0 && c < 8) << "border " << r << "," << c;
    }
    const auto& centre = At(4, 4);
    ASSERT_EQ(centre.paintings.size(), 1u);
    // Depth 0.1 at the vertex, less around it: the mean is below the radius, so the end below the pen height.
    EXPECT_GT(centre.paintings[0].end, 0.0f);
    EXPECT_LT(centre.paintings[0].end, 0.1f);
    EXPECT_EQ(centre.paintings[0].speed, 1.0f);
    EXPECT_EQ(board.paintable->PaintLast(), engine::Vector3(x, 0, z));
    // A disc that reaches no interior vertex paints nothing.
    board.paintable->PaintEnd();
    LocalOf(0, 0, x, z);
    // The point (-0.7, -0.7) is far outside the corner. The nearest interior vertex, (1, 1) at x
    // -0.25 and z -0.3, is about 0.6 away.
    board.paintable->PaintPoint(x - 0.3f, z - 0.3f, *pen, engine::Color::red, false, 0);
    EXPECT_TRUE(board.paintable->PaintList().empty());
}

TEST_F(PaintableTest, AFlowEndsExactlyOnItsEndAndWaitsForItsDelay) {
    Build();
    // The wait takes 0.5 s and the flow, at speed 1, another second. The checks therefore fall at
    // 0.48 s (not begun), 1.0 s (half) and 1.54 s (done).
    pen->SetPaintDelay(0.5f);
    pen->SetStartCurve(engine::Curve::Constant(0, 1, 0));  // grows from nothing, so the middle shows
    float x, z;
    LocalOf(4, 4, x, z);
    board.paintable->Paint(x, z, *pen, engine::Color::red, false, false, 0);
    // Kept now, because a finished flow is removed from the vertex and its end can't be read
    // later.
    const float end = At(4, 4).paintings[0].end;
    Steps(world, 24);  // 0.48 s: nothing has begun
    EXPECT_EQ(At(4, 4).height, engine::math::kEpsilon) << "the smallest denormal survives the flow update";
    EXPECT_EQ(board.surface->GridVertices()[40].height, engine::math::kEpsilon);
    Steps(world, 26);  // 1.0 s in: half-way
    // The tolerance of 2% of the end is what one step of 0.02 s adds at speed 1.
    EXPECT_NEAR(At(4, 4).height, 0.5f * end, 0.02f * end);
    Steps(world, 27);  // past 1.5 s
    // Exact on purpose: the last step has to land on the end and not overshoot it, although 1.5 s
    // is no whole number of steps of progress past the delay.
    EXPECT_EQ(At(4, 4).height, end);
    EXPECT_TRUE(At(4, 4).paintings.empty());
    EXPECT_EQ(board.surface->GridVertices()[40].height, end);
    // The flow is already gone from the vertex, but the list is expected to be clear only after
    // one more step.
    world.Step(kDt);
    EXPECT_TRUE(board.paintable->PaintList().empty()) << "drained vertices leave the list";
}

TEST_F(PaintableTest, ALayerCapsTheEndAndColoursMixByVolume) {
    GridLayer& layer = AddLayer(world, *grid, All(true), std::vector<float>(81, 1), 0.02f);
    Build({&layer});
    pen->SetRadius(0.3f);
    pen->SetFlowSpeed(0.3f);
    float x, z;
    LocalOf(4, 4, x, z);
    board.paintable->PaintPoint(x, z, *pen, engine::Color::red, false, 1);
    board.paintable->PaintPoint(x, z, *pen, engine::Color::blue, false, 1);
    EXPECT_EQ(At(4, 4).paintings[0].end, 0.02f) << "the cap";
    Steps(world, 60);
    EXPECT_EQ(At(4, 4).height, 0.02f);
    // Both stamps use the same pen at the same point and are capped at 0.02, so their volumes are
    // equal and red and blue each contribute one half.
    const engine::Color mixed = At(4, 4).color;
    EXPECT_NEAR(mixed.r, 0.5f, kTol);
    EXPECT_NEAR(mixed.g, 0.0f, kTol);
    EXPECT_NEAR(mixed.b, 0.5f, kTol);
    EXPECT_EQ(mixed.a, 1.0f);
}

TEST_F(PaintableTest, AFreshColouredVertexKeepsItsColourThroughADelay) {
    grid->_color = engine::Color(0.3f, 0.6f, 0.9f, 1);
    // The colour field reaches the mesh through UpdateMesh, and this has to happen before Build
    // makes the surface that reads it.
    ASSERT_TRUE(grid->UpdateMesh());
    Build();
    pen->SetPaintDelay(0.5f);
    float x, z;
    LocalOf(4, 4, x, z);
    board.paintable->PaintPoint(x, z, *pen, engine::Color::red, false, 0);
    Steps(world, 5);
    EXPECT_EQ(At(4, 4).color, engine::Color(0.3f, 0.6f, 0.9f, 1));
    // Only 0.1 s of the 0.5 s delay has passed, so no red has flowed. Ending now still raises the
    // vertex to its end but mixes in no colour.
    board.paintable->PaintEnd();
    EXPECT_EQ(At(4, 4).color, engine::Color(0.3f, 0.6f, 0.9f, 1));
    EXPECT_GT(At(4, 4).height, 0.0f) << "settled at its end";
    EXPECT_TRUE(board.paintable->PaintList().empty());
}

TEST_F(PaintableTest, AZeroCapWithAZeroStartStaysFinite) {
    GridLayer& layer = AddLayer(world, *grid, All(true), std::vector<float>(81, 0));
    Build({&layer});
    // With a cap of 0 and a start of 0 the flow has no volume. A colour share worked out as volume
    // over total volume would then be 0 / 0, which is NaN and would spread to the mesh.
    pen->SetStartCurve(engine::Curve::Constant(0, 1, 0));
    float x, z;
    LocalOf(4, 4, x, z);
    board.paintable->PaintPoint(x, z, *pen, engine::Color::red, false, 1);
    Steps(world, 10);
    for (const auto& v : board.paintable->PaintVertices()) {
        EXPECT_TRUE(std::isfinite(v.height));
        EXPECT_TRUE(std::isfinite(v.color.r));
    }
    for (const auto& v : grid->Mesh()->vertices) EXPECT_TRUE(std::isfinite(v.y));
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(PaintableTest, PaintEndSettlesMidFlow) {
    Build();
    float x, z;
    LocalOf(4, 4, x, z);
    board.paintable->PaintPoint(x, z, *pen, engine::Color::red, true, 0);
    const float end = At(4, 4).paintings[0].end;
    Steps(world, 25);
    // The colour stops at what has been mixed by now, while the height jumps to its end. PaintEnd
    // does not pretend that the rest of the paint arrived.
    const engine::Color sofar = At(4, 4).color;
    board.paintable->PaintEnd();
    EXPECT_EQ(At(4, 4).height, end);
    EXPECT_EQ(At(4, 4).color, sofar);
    EXPECT_FALSE(board.surface->GridVertices()[40].cBlur);
    EXPECT_EQ(board.surface->GridVertices()[40].height, end);
    EXPECT_TRUE(board.paintable->PaintList().empty());
}

TEST_F(PaintableTest, FillRaisesTheLayerExactlyToItsHeights) {
    std::vector<float> weights(81);
    // Weights run 0, 1/7 up to 6/7 and repeat, so the targets lie between 0 and about 0.043, and
    // every seventh vertex has a target of 0.
    for (std::size_t i = 0; i < 81; ++i) weights[i] = static_cast<float>(i % 7) / 7.0f;
    GridLayer& layer = AddLayer(world, *grid, All(true), weights, 0.05f);
    Build({&layer});
    int calls = 0;
    board.paintable->PaintFill(0, 0.5f, [&] { ++calls; });
    // Layers are numbered from 1, so with a single layer both 0 and 2 name nothing. A caller that
    // waits for the callback would wait forever.
    board.paintable->PaintFill(2, 0.5f, [&] { ++calls; });
    Steps(world, 40);
    EXPECT_EQ(calls, 0) << "no such layer: nothing, and no call back";
    board.paintable->PaintFill(1, 0.5f, [&] { ++calls; });
    Steps(world, 40);
    EXPECT_EQ(calls, 1);
    const auto heights = layer.GetHeights(false);
    for (std::size_t i = 0; i < 81; ++i) {
        const float target = (*heights)[i];
        const float h = board.paintable->PaintVertices()[i].height;
        // Mirrors the fill's own threshold. The smallest non-zero target, 0.05 / 7 or about 0.007,
        // is well above it, so just the vertices of weight 0 stay at rest.
        if (target - engine::math::kEpsilon >= 0.001f) {
            EXPECT_EQ(h, target) << i;
            EXPECT_EQ(board.surface->GridVertices()[i].height, target) << i;
        } else {
            EXPECT_EQ(h, engine::math::kEpsilon) << "within 0.001 of its target: not moved " << i;
        }
    }
}

TEST_F(PaintableTest, AConnectedStampBeforeAnyOtherStartsAtTheOrigin) {
    Build();
    board.paintable->Paint(0.25f, 0.25f, *pen, engine::Color::red, false, true, 0);
    // The last stamp position starts as (0, 0, 0), so a connected first stamp draws a segment from
    // there to (0.25, 0.25). Vertex (4, 4) lies exactly at the origin of the lattice.
    EXPECT_FALSE(At(4, 4).paintings.empty()) << "the segment from the local origin";
    EXPECT_EQ(board.paintable->PaintLast(), engine::Vector3(0.25f, 0, 0.25f));
    board.paintable->PaintEnd();
    board.paintable->Paint(-0.25f, -0.25f, *pen, engine::Color::red, false, false, 0);
    // The point is about 0.35 from the centre vertex. The earlier PaintEnd removed the first flow,
    // so an empty list is due to this stamp.
    EXPECT_TRUE(At(4, 4).paintings.empty()) << "a point stamp reaches 0.35 no further than its disc";
    world.console().Clear();
    board.paintable->Paint(engine::Vector3(NAN, 0, 0), *pen, engine::Color::red, false, false, 0);
    board.paintable->PaintPoint(INFINITY, 0, *pen, engine::Color::red, false, 0);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 2u);
    // Refused positions must not become the last stamp, or the next connected stroke would start
    // from NaN or infinity.
    EXPECT_EQ(board.paintable->PaintLast(), engine::Vector3(-0.25f, 0, -0.25f));
}

TEST_F(PaintableTest, RandomStrokesKeepTheInvariants) {
    GridLayer& layer = AddLayer(world, *grid, All(true), std::vector<float>(81, 1), 0.08f);
    Build({&layer});
    // A fixed seed makes a failing run repeatable.
    engine::Random random(1234);
    std::vector<float> last(81, 0);
    for (int frame = 0; frame < 120; ++frame) {
        const int stamps = random.Range(0, 4);
        for (int s = 0; s < stamps; ++s) {
            pen->SetRadius(random.Range(0.02f, 0.3f));
            pen->SetHeight(random.Range(0.0f, 0.2f));
            pen->SetFlowSpeed(random.Range(0.0f, 1.0f));
            // The ranges reach beyond what a pen accepts: a negative delay becomes 0, and a height
            // or speed of 0 becomes 0.001.
            pen->SetPaintDelay(random.Range(-0.1f, 0.3f));
            const engine::Color c(random.Value(), random.Value(), random.Value(), 1);
            board.paintable->Paint(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), *pen, c, random.Value() < 0.5f,
                                   random.Value() < 0.5f, random.Range(0, 2));
        }
        world.Step(kDt);
        for (std::size_t i = 0; i < 81; ++i) {
            const auto& v = board.paintable->PaintVertices()[i];
            ASSERT_TRUE(std::isfinite(v.height) && std::isfinite(v.color.r) && std::isfinite(v.color.g) &&
                        std::isfinite(v.color.b));
            // Holds for overlapping, delayed and capped flows alike: a new stamp may raise a
            // vertex or leave it, but not lower it.
            ASSERT_GE(v.height, last[i]) << "heights never decrease through painting";
            last[i] = v.height;
        }
        board.surface->grids.reset();
        // Asks for areas 0, 1 and 2 in turn, although just one layer exists, so the share has to
        // stay within 0..1 for numbers without a layer too.
        const float share = board.surface->CalculatePaintProgressInArea(frame % 3);
        ASSERT_GE(share, 0.0f);
        ASSERT_LE(share, 1.0f);
    }
    for (const auto& v : grid->Mesh()->vertices) EXPECT_TRUE(std::isfinite(v.y));
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

// Records the painter's stamps instead of painting.
class RecordingPaintable : public GridPaintable {
  public:
    struct StampCall {
        engine::Vector3 position;
        bool connect;
        int layer;
    };
    // Overrides the one call the painter stamps through and does not pass it on, so neither a grid
    // nor a surface is needed.
    void Paint(const engine::Vector3& position, GridPaintPen&, const engine::Color&, bool, bool connect,
               int layer) override {
        calls.push_back({position, connect, layer});
    }
    std::vector<StampCall> calls;
};

TEST(GridPainterTest, StampsEverySpacingAndCarriesTheRest) {
    engine::World world;
    auto& brush = world.CreateObject("brush");
    auto& pen = brush.AddComponent<GridPaintPen>();
    auto& paintable = world.CreateObject("board").AddComponent<RecordingPaintable>();
    auto& painter = brush.AddComponent<GridPainter>();
    painter._paintable = paintable;
    // A negative layer is raised to 0.
    painter.SetPaint(pen, engine::Color::red, false, -3);
    EXPECT_EQ(painter.Layer(), 0);

    // Both calls have to be harmless without a PaintBegin, since nothing is being painted yet.
    painter.PaintUpdate();
    painter.PaintEnd();
    EXPECT_TRUE(paintable.calls.empty()) << "nothing before PaintBegin";
    painter.PaintBegin();
    // The first stamp falls at the start position without any travel. It is not connected, or it
    // would be joined to the end of the stroke before it.
    ASSERT_EQ(paintable.calls.size(), 1u);
    EXPECT_FALSE(paintable.calls[0].connect);
    EXPECT_TRUE(painter.IsPainting);
    painter.PaintUpdate();
    EXPECT_EQ(paintable.calls.size(), 1u) << "no travel, no stamp";
    brush.transform().SetPosition(engine::Vector3(0.35f, 0, 0));
    painter.PaintUpdate();
    // A travel of 0.35 at a spacing of 0.1 gives stamps at 0.1, 0.2 and 0.3. They lie on the path
    // and not at the brush, and the remaining 0.05 is kept.
    ASSERT_EQ(paintable.calls.size(), 4u);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(paintable.calls[static_cast<std::size_t>(k)].position.x, 0.1f * k, kTol);
    // Adds 0.04 to the kept 0.05. If the rest were dropped at each update, a slow brush would
    // leave gaps wider than the spacing.
    brush.transform().SetPosition(engine::Vector3(0.39f, 0, 0));
    painter.PaintUpdate();
    EXPECT_EQ(paintable.calls.size(), 4u) << "0.09 since the last stamp: carried";
    painter.PaintEnd();
    EXPECT_EQ(paintable.calls.size(), 4u) << "a pen that does not connect ends without a stamp";
    EXPECT_FALSE(painter.IsPainting);

    pen.SetIsConnect(true);
    painter.PaintBegin();
    painter.PaintEnd();
    // Four stamps so far, one from PaintBegin and one from PaintEnd. The closing stamp joins the
    // stroke to the point where the brush stopped.
    ASSERT_EQ(paintable.calls.size(), 6u) << "a connecting pen stamps at the end even without travel";
    EXPECT_TRUE(paintable.calls[5].connect);
}

TEST(GridPainterTest, PenClampsAndRefusals) {
    engine::World world;
    auto& obj = world.CreateObject("pen");
    auto& pen = obj.AddComponent<GridPaintPen>();
    pen.SetRadius(0);
    pen.SetPaintDelay(-1);
    pen.SetHeight(-2);
    // NaN fails every comparison, so a clamp has to be written so that it ends at the minimum and
    // does not let NaN through.
    pen.SetFlowSpeed(NAN);
    pen.SetPaintSpace(0.0005f);
    EXPECT_EQ(pen.Radius(), 0.001f);
    EXPECT_EQ(pen.PaintDelay(), 0.0f);
    EXPECT_EQ(pen.Height(), 0.001f);
    EXPECT_EQ(pen.FlowSpeed(), 0.001f);
    EXPECT_EQ(pen.PaintSpace(), 0.001f);
    EXPECT_EQ(pen.StartCurve().Evaluate(0.5f), 0.5f);
    EXPECT_EQ(pen.TrailScale(), engine::Vector3(1, 1, 1));
    GridPaintPen* authored;
    {
        engine::BuildScope scope(world);
        authored = &world.CreateObject("authored").AddComponent<GridPaintPen>();
        // Written to the fields directly, so no setter has seen these values. They are corrected
        // when the scope closes and the component starts, which is why the checks come after it.
        authored->_radius = 0;
        authored->_flowSpeed = 0;
        authored->_paintDelay = -5;
    }
    EXPECT_EQ(authored->Radius(), 0.001f);
    EXPECT_EQ(authored->FlowSpeed(), 0.001f);
    EXPECT_EQ(authored->PaintDelay(), 0.0f);

    auto& painter = obj.AddComponent<GridPainter>();
    // The object has a pen, but the painter was given no paintable. The stroke must not count as
    // begun, or later updates would stamp onto nothing.
    painter.PaintBegin();
    EXPECT_FALSE(painter.IsPainting);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "GridPainter.PaintBegin"));
}

}  // namespace
