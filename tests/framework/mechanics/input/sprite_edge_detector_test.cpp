// The outline tracer on small sprites drawn from text rows ('#' opaque, '+' half, '.' clear; the first row
// is texture row 0, the bottom).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/input/sprite_edge_detector.h"

namespace {

using Cell = std::pair<int, int>;  // (row, column)

class EdgeTest : public ::testing::Test {
  protected:
    ~EdgeTest() override {
        for (auto& s : sprites_) world.ReleaseOwned(*s);
        for (auto& t : textures_) world.ReleaseOwned(*t);
    }
    // A texture from rows; the sprite covers it with its pivot at the lower-left corner, 1 px per unit.
    engine::Sprite& Picture(const std::vector<std::string>& rows, bool readable = true) {
        const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
        auto texture = std::make_unique<engine::Texture2D>("pic", w, h, engine::TextureFormat::RGBA32, false);
        std::vector<engine::Color> pixels;
        for (const std::string& row : rows)
            for (char ch : row) pixels.push_back(engine::Color(1, 1, 1, ch == '#' ? 1.0f : ch == '+' ? 0.5f : 0.0f));
        EXPECT_TRUE(texture->SetPixels(pixels));
        texture->readable = readable;
        world.RegisterOwned(*texture);
        auto sprite = engine::Sprite::Create(texture.get(), engine::Rect(0, 0, float(w), float(h)), {0, 0}, 1);
        world.RegisterOwned(*sprite);
        textures_.push_back(std::move(texture));
        sprites_.push_back(std::move(sprite));
        return *sprites_.back();
    }
    SpriteEdgeDetector& Detector(engine::Sprite& sprite) {
        engine::SceneObject& obj = world.CreateObject("Sticker");
        obj.AddComponent<engine::SpriteRenderer>().sprite = engine::Ref<engine::Sprite>(sprite);
        return obj.AddComponent<SpriteEdgeDetector>();
    }
    static std::vector<Cell> Ring(const SpriteEdgeDetector& d) {
        std::vector<Cell> cells;
        if (d.points().empty()) return cells;
        int at = 0;
        do {
            cells.emplace_back(d.points()[at].r, d.points()[at].c);
            at = d.points()[at].next;
        } while (at > 0);
        return cells;
    }
    std::vector<Cell> Trace(const std::vector<std::string>& rows, float cutoff = 0.5f) {
        SpriteEdgeDetector& d = Detector(Picture(rows));
        d.SetAlphaCutoff(cutoff);
        d.Detect();
        EXPECT_EQ(d._edgePoints.size(), d.points().empty() ? 0u : Ring(d).size());
        return Ring(d);
    }

    engine::World world;
    std::vector<std::unique_ptr<engine::Texture2D>> textures_;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

TEST_F(EdgeTest, EmptyAndSinglePixelSprites) {
    EXPECT_TRUE(Trace({"....", "....", "...."}).empty());
    EXPECT_EQ(Trace({"....", "..#.", "...."}), (std::vector<Cell>{{1, 2}}));
}

TEST_F(EdgeTest, ASquareGivesItsBorderInOrderAsLocalPoints) {
    std::vector<std::string> rows(10, std::string(12, '.'));
    for (int r = 2; r < 8; ++r) rows[r].replace(3, 6, "######");
    SpriteEdgeDetector& d = Detector(Picture(rows));
    d.Detect();
    std::vector<Cell> want;
    for (int c = 3; c <= 8; ++c) want.emplace_back(2, c);
    for (int r = 3; r <= 7; ++r) want.emplace_back(r, 8);
    for (int c = 7; c >= 3; --c) want.emplace_back(7, c);
    for (int r = 6; r >= 3; --r) want.emplace_back(r, 3);
    ASSERT_EQ(Ring(d), want);
    ASSERT_EQ(d._edgePoints.size(), 20u);
    // Pivot at the corner, one pixel per unit: the local point is (column, row).
    EXPECT_EQ(d._edgePoints[0], engine::Vector3(3, 2, 0));
    EXPECT_EQ(d._edgePoints[6], engine::Vector3(8, 3, 0));
    // In world space through the object's transform.
    d.transform().SetPosition({10, 0, 0});
    d.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(d.GetEdgePoints(true)[0], engine::Vector3(16, 4, 0));
    EXPECT_EQ(d.GetEdgePoints(false)[0], engine::Vector3(3, 2, 0));
}

TEST_F(EdgeTest, OnlyTheOuterBoundaryIsTraced) {
    const std::vector<std::string> ring = {"..........", ".######...", ".#....#...", ".#....#...", ".######...",
                                           "..........", "..........", "..........", "..........", ".........."};
    std::vector<std::string> filled = ring;
    for (int r = 2; r <= 3; ++r) filled[r] = ".######...";
    EXPECT_EQ(Trace(ring), Trace(filled));
    EXPECT_EQ(Trace(ring).size(), 16u);
    std::vector<std::string> holed = filled;
    holed[2][3] = '.';  // a one-pixel hole inside
    EXPECT_EQ(Trace(holed), Trace(filled));
}

TEST_F(EdgeTest, AThickLShapeGivesItsExactRing) {
    const std::vector<std::string> rows = {"..........", ".######...", ".######...", ".##.......", ".##.......",
                                           "..........", "..........", "..........", "..........", ".........."};
    EXPECT_EQ(Trace(rows), (std::vector<Cell>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {2, 5}, {2, 4},
                                              {2, 3}, {3, 2}, {4, 2}, {4, 1}, {3, 1}, {2, 1}}));
}

TEST_F(EdgeTest, AOnePixelSpurEndsTheWalkAndClosesTheRingThere) {
    // An L one pixel wide: the walk never steps back, so only its first arm (along row 1) is traced.
    const std::vector<std::string> rows = {"..........", ".#####....", ".#........", ".#........", "..........",
                                           "..........", "..........", "..........", "..........", ".........."};
    const std::vector<Cell> ring = Trace(rows);
    EXPECT_EQ(ring, (std::vector<Cell>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}));
}

TEST_F(EdgeTest, TheCutoffDecidesWhichPixelsCount) {
    const std::vector<std::string> rows = {"........", ".+#.....", "........", "........", "........", "........",
                                           "........", "........"};
    struct Case {
        float cutoff;
        std::vector<Cell> ring;
    } cases[] = {{0.0f, {{1, 1}, {1, 2}}}, {1.0f, {{1, 2}}}, {0.5f, {{1, 1}, {1, 2}}}, {0.6f, {{1, 2}}}};
    for (const Case& c : cases) EXPECT_EQ(Trace(rows, c.cutoff), c.ring) << c.cutoff;
    SpriteEdgeDetector& d = Detector(Picture(rows));
    d.SetAlphaCutoff(3);
    EXPECT_EQ(d.AlphaCutoff(), 1.0f);
    d.SetAlphaCutoff(-1);
    EXPECT_EQ(d.AlphaCutoff(), 0.0f);
    d.SetSmoothCount(-4);
    EXPECT_EQ(d.SmoothCount(), 0);
}

TEST_F(EdgeTest, SmoothingHalvesThePath) {
    std::vector<engine::Vector3> path;
    for (int i = 0; i < 20; ++i) path.emplace_back(float(i), 0, 0);
    SpriteEdgeDetector::SmoothPath(path);
    ASSERT_EQ(path.size(), 10u);
    EXPECT_EQ(path[0], engine::Vector3(0.5f, 0, 0));
    SpriteEdgeDetector::SmoothPath(path);
    EXPECT_EQ(path.size(), 5u);
    SpriteEdgeDetector::SmoothPath(path);  // odd: the first point is appended first
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[2], engine::Vector3(9.5f, 0, 0));  // 17.5 and the copied first point, 1.5
    std::vector<engine::Vector3> one = {{1, 2, 0}};
    SpriteEdgeDetector::SmoothPath(one);
    EXPECT_EQ(one.size(), 1u);
}

TEST_F(EdgeTest, ASmallFullSpriteOverrunsTheStepBudget) {
    SpriteEdgeDetector& d = Detector(Picture(std::vector<std::string>(8, "########")));
    d.Detect();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "Search step is over!!!"));
    // 8 x 8 / 4 = 16 steps: the head and 16 more, the ring left open.
    EXPECT_EQ(d._edgePoints.size(), 17u);
    EXPECT_EQ(d.points().back().next, -1);
}

TEST_F(EdgeTest, FailuresLeaveTheOutlineAsItWas) {
    SpriteEdgeDetector& d = Detector(Picture({"....", ".#..", "....", "...."}, false));
    d._edgePoints = {{7, 7, 0}};
    d.Detect();
    EXPECT_TRUE(world.console().Contains(
        engine::LogLevel::Error, "SpriteEdgeDetector could not be regenerated because on \"Sticker\" because the "
                                 "sprite does not allow read/write operations."));
    EXPECT_EQ(d._edgePoints, (std::vector<engine::Vector3>{{7, 7, 0}}));
    engine::SceneObject& bare = world.CreateObject("Brush");
    auto& lone = bare.AddComponent<SpriteEdgeDetector>();
    lone._edgePoints = {{1, 1, 0}};
    lone.Detect();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "SpriteEdgeDetector: no SpriteRenderer on \"Brush\""));
    EXPECT_EQ(lone._edgePoints.size(), 1u);
}

}  // namespace
