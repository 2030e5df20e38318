// The 2-D polygon collider's API and the generator that traces a sprite's opaque texels into its outlines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_collider_generator.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

using Loop = std::vector<Vector2>;

// Shoelace formula: sums the cross product of each corner with the next, the modulo closing the
// loop, and halves it. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and gives 1.
// Counter-clockwise loops are positive, clockwise ones negative, and an empty loop gives 0.
float SignedArea(const Loop& loop) {
    float area = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vector2& a = loop[i];
        const Vector2& b = loop[(i + 1) % loop.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

TEST(PolygonCollider2DTest, PathsAreSetCheckedAndCopied) {
    World world;
    auto& collider = world.CreateObject("shape").AddComponent<PolygonCollider2D>();
    EXPECT_EQ(collider.pathCount(), 0);
    EXPECT_TRUE(collider.SetPathCount(2));
    EXPECT_TRUE(collider.GetPath(1).empty());
    EXPECT_TRUE(collider.SetPath(1, {{0, 0}, {1, 0}, {0, 1}}));
    // A caller's copy can be emptied without touching the collider's own path.
    Loop copy = collider.GetPath(1);
    copy.clear();
    EXPECT_EQ(collider.GetPath(1).size(), 3u);
    EXPECT_FALSE(collider.SetPathCount(-1));
    EXPECT_FALSE(collider.SetPath(2, {{0, 0}}));
    // One NaN coordinate refuses the whole path, so the valid first point isn't stored either.
    EXPECT_FALSE(collider.SetPath(0, {{0, 0}, {std::nanf(""), 1}}));
    EXPECT_TRUE(collider.GetPath(0).empty()) << "refused, unchanged";
    EXPECT_TRUE(collider.GetPath(5).empty());
    // The four errors are the negative count, the index past the end, the NaN point and the read
    // of path 5. Reading path 0, which is in range but empty, logs nothing.
    EXPECT_EQ(world.console().Count(LogLevel::Error, "PolygonCollider2D"), 4u);
    EXPECT_TRUE(collider.SetPathCount(1));
    EXPECT_EQ(collider.pathCount(), 1);
}

// Loops of a mask drawn as rows from the top ('#' opaque), in texel corners.
std::vector<Loop> Trace(const std::vector<std::string>& rows) {
    // The width is taken from the first row, so the mask needs at least one row and rows of equal
    // length.
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    // Stored row by row from the bottom, while the drawing starts at the top, hence the flip by h
    // - 1 - y. For {"#.", ".#"}, y 0 reads the second string, so the opaque texel of the bottom
    // row is at x 1.
    std::vector<bool> opaque(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opaque[static_cast<std::size_t>(y) * w + x] = rows[h - 1 - y][x] == '#';
    return PolygonColliderGenerator::TraceLoops(opaque, w, h);
}

TEST(PolygonColliderGeneratorTest, TracesCornersOfSquaresLsRingsAndDiagonals) {
    const std::vector<Loop> square = Trace({"....", ".##.", ".##.", "...."});
    ASSERT_EQ(square.size(), 1u);
    // Texels 1 and 2 span the corners 1 to 3. Only turning points are kept: the corner at (2, 1),
    // midway along the bottom edge, is absent.
    EXPECT_EQ(square[0], (Loop{{1, 1}, {3, 1}, {3, 3}, {1, 3}})) << "counter-clockwise from the bottom-left";

    const std::vector<Loop> l = Trace({"#..", "#..", "###"});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], (Loop{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}));

    const std::vector<Loop> ring = Trace({"###", "#.#", "###"});
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_GT(SignedArea(ring[0]), 0) << "outer loop counter-clockwise";
    // The outer loop encloses the full 3 x 3 = 9; the hole isn't subtracted but comes as its own
    // loop of opposite sign.
    EXPECT_EQ(SignedArea(ring[0]), 9);
    EXPECT_LT(SignedArea(ring[1]), 0) << "hole clockwise";
    EXPECT_EQ(ring[1].front(), Vector2(1, 1)) << "met at the hole's bottom-left corner";
    EXPECT_EQ(ring[1].size(), 4u);

    // The two texels meet only at (1, 1). They must come out as two squares that both hold this
    // corner, not as one loop crossing itself there.
    const std::vector<Loop> diagonal = Trace({".#", "#."});
    ASSERT_EQ(diagonal.size(), 2u);
    EXPECT_EQ(diagonal[0], (Loop{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(diagonal[1], (Loop{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    const std::vector<Loop> other = Trace({"#.", ".#"});
    ASSERT_EQ(other.size(), 2u);
    // Loops are found from the bottom row up, so the lower right texel comes before the upper left
    // one.
    EXPECT_EQ(other[0].front(), Vector2(1, 0));
    EXPECT_EQ(other[1].front(), Vector2(0, 1));
    EXPECT_TRUE(Trace({"..", ".."}).empty());
}

class GeneratorOnSpriteTest : public ::testing::Test {
  protected:
    // A sprite over the mask, pivot at its centre, 10 pixels per unit.
    PolygonColliderGenerator& Make(const std::vector<std::string>& rows, bool readable = true) {
        const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
        // Held through unique_ptr so that the reference, and the address the sprite is given, stay
        // good when a later Make grows the vector.
        auto& texture = *textures.emplace_back(std::make_unique<Texture2D>("mask", w, h));
        world.RegisterOwned(texture);
        std::vector<Color> pixels;
        // Pixels are pushed bottom row first, the same flip as in Trace. Clear texels are white
        // with alpha 0, so alpha alone separates them from opaque ones.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(rows[h - 1 - y][x] == '#' ? Color::white : Color(1, 1, 1, 0));
        EXPECT_TRUE(texture.SetPixels(pixels));
        // Set only after the pixels are written, so the mask is filled the same way for readable
        // and unreadable textures.
        texture.readable = readable;
        auto& sprite = *sprites.emplace_back(Sprite::Create(&texture, Rect(0, 0, float(w), float(h)), {0.5f, 0.5f}, 10));
        world.RegisterOwned(sprite);
        SceneObject& obj = world.CreateObject("star");
        obj.AddComponent<SpriteRenderer>().sprite = sprite;
        return obj.AddComponent<PolygonColliderGenerator>();
    }
    // The fixture owns the sprites and textures and the world merely has them registered. They are
    // released here because the vectors are destroyed before the world, which would otherwise
    // still list them.
    void TearDown() override {
        for (auto& sprite : sprites) world.ReleaseOwned(*sprite);
        for (auto& texture : textures) world.ReleaseOwned(*texture);
    }
    World world;
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(GeneratorOnSpriteTest, WritesOutlinesInSpriteUnitsAndTheThresholdDropsANotch) {
    PolygonColliderGenerator& generator = Make({"....", ".##.", ".##.", "...."});
    ASSERT_TRUE(generator.SetDistanceThreshold(0));
    const auto* collider = generator.object().GetComponent<PolygonCollider2D>();
    ASSERT_NE(collider, nullptr) << "added when missing";
    ASSERT_EQ(collider->pathCount(), 1);
    // The square's corners at 1 and 3, less the pivot at 2 and divided by 10 pixels per unit, give
    // -0.1 and 0.1.
    EXPECT_EQ(collider->GetPath(0), (Loop{{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}}));

    PolygonColliderGenerator& notched = Make({"#####", "#####", "##.##", "#####"});
    // The notch's bottom: a one-texel gap in the bottom row.
    PolygonColliderGenerator& gap = Make({"#####", "#####", "#####", "##.##"});
    ASSERT_TRUE(gap.SetDistanceThreshold(0));
    // Four corners of the rectangle plus four of the notch.
    EXPECT_EQ(gap.object().GetComponent<PolygonCollider2D>()->GetPath(0).size(), 8u);
    ASSERT_TRUE(gap.SetDistanceThreshold(0.15f));  // 1.5 texels
    // The notch is one texel deep, less than the 1.5 of the threshold, so its four corners go and
    // the plain rectangle remains.
    EXPECT_EQ(gap.object().GetComponent<PolygonCollider2D>()->GetPath(0).size(), 4u);
    // A one-texel hole is a loop of its own at threshold 0, and too small to survive 0.15.
    ASSERT_TRUE(notched.SetDistanceThreshold(0));
    // The gap is in the second row from the bottom, closed on each side, so it makes a second loop
    // and not a notch in the first.
    EXPECT_EQ(notched.object().GetComponent<PolygonCollider2D>()->pathCount(), 2);
    ASSERT_TRUE(notched.SetDistanceThreshold(0.15f));
    EXPECT_EQ(notched.object().GetComponent<PolygonCollider2D>()->pathCount(), 1);
    // NaN is refused and the old 0.15 stays, whereas a negative value is taken as 0.
    EXPECT_FALSE(notched.SetDistanceThreshold(std::nanf("")));
    EXPECT_EQ(notched.distanceThreshold, 0.15f);
    notched.SetDistanceThreshold(-3);
    EXPECT_EQ(notched.distanceThreshold, 0.0f);
}

TEST_F(GeneratorOnSpriteTest, AnUnreadableTextureOrNoSpriteLeavesTheColliderAlone) {
    PolygonColliderGenerator& generator = Make({"##", "##"}, false);
    auto& collider = generator.object().AddComponent<PolygonCollider2D>();
    // Given a known path beforehand, so the check after the failed call can tell an untouched
    // collider from a cleared one.
    collider.paths = {{{0, 0}, {1, 0}, {0, 1}}};
    EXPECT_FALSE(generator.Regenerate());
    EXPECT_TRUE(world.console().Contains(LogLevel::Error, "not readable"));
    EXPECT_EQ(collider.pathCount(), 1);
    auto& bare = world.CreateObject("bare").AddComponent<PolygonColliderGenerator>();
    EXPECT_FALSE(bare.Regenerate());
    // A failure must not leave an empty collider behind, although a successful run adds one when
    // it is missing.
    EXPECT_EQ(bare.object().GetComponent<PolygonCollider2D>(), nullptr);
}

}  // namespace
}  // namespace engine
