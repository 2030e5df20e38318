/*
 * Checks how a world point is turned into a texel colour. Two marker transforms span the texture,
 * and the texture size divided by their distance gives the pixels per unit; the point's offset
 * times that density is cut down to a texel index. Each test moves the markers or changes the
 * texture, then compares the colour read with the known pattern. Failed reads give transparent
 * black and an error in the console.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "framework/mechanics/paint/pixel_catcher.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using namespace paint_test;
using Lum::PixelCatcher;

// A 4 x 4 texture whose texel (x, y) is (x / 10, y / 10, 0.5, 1), markers at (0, 0, 0) and (4, 4, 0).
class PixelCatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<engine::Color> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pixels.push_back(engine::Color(x / 10.0f, y / 10.0f, 0.5f, 1));
        texture.SetSize(4, 4);
        ASSERT_TRUE(texture.SetPixels(pixels));
        auto& root = world.CreateObject("catcher");
        catcher = &root.AddComponent<PixelCatcher>();
        lb = &world.CreateObject("lb", root).transform();
        rt = &world.CreateObject("rt", root).transform();
        rt->SetPosition(engine::Vector3(4, 4, 0));
        catcher->leftBottomTrans = *lb;
        catcher->rightTopTrans = *rt;
    }
    engine::Color32 Texel(int x, int y) { return engine::Color32(texture.GetPixel(x, y)); }

    engine::World world;
    // Declared after the world so that it is destroyed first, because its destructor still calls
    // the world.
    Registered<engine::Texture2D> texture{world};
    PixelCatcher* catcher = nullptr;
    engine::Transform* lb = nullptr;
    engine::Transform* rt = nullptr;
};

TEST_F(PixelCatcherTest, ReadsTheTexelUnderAPointAndWrapsAtTheEdge) {
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {1.5f, 2.5f, 0}), Texel(1, 2));
    EXPECT_EQ(catcher->ppdWidth, 1.0f);
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {0, 0, 0}), Texel(0, 0));
    texture.wrapMode = engine::TextureWrapMode::Repeat;
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {4, 4, 0}), Texel(0, 0)) << "texel (4, 4) repeats";
    texture.wrapMode = engine::TextureWrapMode::Clamp;
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {4, 4, 0}), Texel(3, 3));
    // A moved marker counts at once: the density doubles.
    rt->SetPosition(engine::Vector3(2, 2, 0));
    // 4 texels over 2 units make a density of 2, so the point falls at (3, 1.5), which is texel
    // (3, 1).
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {1.5f, 0.75f, 0}), Texel(3, 1));
    EXPECT_EQ(catcher->ppdWidth, 2.0f);
}

TEST_F(PixelCatcherTest, TheXZPlaneAndOtherAxes) {
    rt->SetPosition(engine::Vector3(4, 9, 4));
    catcher->viewAxis = ViewAxis::kXZ;
    // In this plane z takes the place of y: (2.5, 1.5) gives texel (2, 1), and the heights 9 and 7
    // play no part.
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {2.5f, 7, 1.5f}), Texel(2, 1));
    catcher->viewAxis = static_cast<ViewAxis>(5);
    // An axis outside the enum gives opaque black, unlike the transparent black of a failed read.
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {2.5f, 7, 1.5f}), engine::Color32(0, 0, 0, 255));
}

TEST_F(PixelCatcherTest, ChannelsRoundHalfToEvenAfterClamping) {
    struct Case {
        float channel;
        std::uint8_t expected;
    };
    // 0.5 * 255 = 127.5 goes to the even 128, and 0.502 * 255 = 128.01 also to 128; values outside
    // 0 to 1 are clamped first.
    for (const Case& c : {Case{0.5f, 128}, Case{0.502f, 128}, Case{1.2f, 255}, Case{-0.1f, 0}}) {
        texture.SetPixel(0, 0, engine::Color(c.channel, 0, 0, 1));
        EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {0.5f, 0.5f, 0}).r, c.expected) << c.channel;
    }
}

TEST_F(PixelCatcherTest, MissingMarkersUnreadableTexturesAndBadPoints) {
    texture.readable = false;
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {1, 1, 0}), engine::Color32(0, 0, 0, 0));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "not readable"));
    texture.readable = true;
    world.console().Clear();
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {NAN, 1, 0}), engine::Color32(0, 0, 0, 0));
    catcher->rightTopTrans = nullptr;
    EXPECT_EQ(catcher->GetPixelFromTexture2D(texture, {1, 1, 0}), engine::Color32(0, 0, 0, 0));
    // The NaN point and the missing marker log one error each; the earlier one was cleared.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 2u);
}

}  // namespace
