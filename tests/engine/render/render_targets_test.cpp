// Temporary render targets, the active target, bilinear blits and reading pixels back into a texture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/render_records.h"

namespace engine {
namespace {

class RenderTargetsTest : public ::testing::Test {
  protected:
    // Searches the error lines of this test's World only, so text logged by another test cannot
    // satisfy a check.
    bool Errors(std::string_view text) { return world.console().Contains(LogLevel::Error, text); }
    // Built anew for each test, which also resets the active target and the pool of temporary
    // targets.
    World world;
};

TEST_F(RenderTargetsTest, ABlitKeepsCornerColoursAndReadsBackThroughTheActiveTarget) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);
    Texture2D picture("picture", 2, 2);
    ASSERT_TRUE(picture.SetPixels({red, green, blue, white}));  // rows from the bottom

    // Stands for a target that was already in use, so the end of the test can show the usual
    // sequence: remember, switch, work, restore, release.
    RenderTexture* previous = RenderTexture::AcquireTemporary(8, 8, 16);
    RenderTexture::SetActive(previous);
    RenderTexture* target = RenderTexture::AcquireTemporary(4, 4, 32);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, previous);
    EXPECT_EQ(target->depth, 32);
    RenderTexture::SetActive(target);
    // Samples are taken at pixel centres and clamped to the picture. Column x of 4 maps to (x +
    // 0.5) / 2 - 0.5 in the source: column 0 gives -0.25, clamped to 0, and column 3 gives 1.25,
    // clamped to 1, so the corners stay pure. Column 1 gives 0.25.
    Graphics::Blit(picture, *target);
    EXPECT_EQ(target->GetPixel(0, 0), red);
    EXPECT_EQ(target->GetPixel(3, 0), green);
    EXPECT_EQ(target->GetPixel(0, 3), blue);
    EXPECT_EQ(target->GetPixel(3, 3), white);
    // Between pixel centres the colours mix: (1, 0) is a quarter of the way from red to green.
    const Color mixed = target->GetPixel(1, 0);
    EXPECT_FLOAT_EQ(mixed.r, 0.75f);
    EXPECT_FLOAT_EQ(mixed.g, 0.25f);

    Texture2D copy("copy", 4, 4);
    // ReadPixels takes no source argument; it reads whichever target is active, here the one set
    // before the blit.
    EXPECT_TRUE(copy.ReadPixels(Rect(0, 0, 4, 4), 0, 0));
    copy.Apply();
    EXPECT_EQ(copy.GetPixel(0, 0), red);
    EXPECT_EQ(copy.GetPixel(3, 3), white);
    EXPECT_EQ(copy.GetPixel(1, 0), mixed);

    // Restored before the release, because releasing the target while it is active would make the
    // screen active instead of the previous one.
    RenderTexture::SetActive(previous);
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::active(), previous);
    // A released target is lent again, cleared.
    RenderTexture* again = RenderTexture::AcquireTemporary(4, 4, 32);
    EXPECT_EQ(again, target);
    EXPECT_FALSE(again->hasPixels());
    EXPECT_EQ(again->GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_FALSE(Errors(""));
}

TEST_F(RenderTargetsTest, ReadsWithoutATargetReadTheScreenAndAreRefusedOutsideTheirSource) {
    Texture2D copy("copy", 2, 2);
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(copy.ReadPixels(Rect(0, 0, 2, 2), 0, 0));  // the screen: opaque black
    EXPECT_EQ(copy.GetPixel(0, 0), Color(0, 0, 0, 1));
    // Starting at the last column, a rectangle two pixels wide overhangs the screen by one and is
    // refused as a whole, not clipped.
    EXPECT_FALSE(copy.ReadPixels(Rect(static_cast<float>(Screen::width()) - 1, 0, 2, 2), 0, 0));
    EXPECT_TRUE(Errors("is not inside the"));
    // Wiped to transparent so that a refused read that still wrote something would be seen: the
    // target's pixel (0, 0) is white.
    ASSERT_TRUE(copy.SetPixels(std::vector<Color>(4, Color(0, 0, 0, 0))));

    RenderTexture* target = RenderTexture::AcquireTemporary(2, 2, 0);
    target->SetPixel(0, 0, Color(1, 1, 1, 1));
    RenderTexture::SetActive(target);
    EXPECT_FALSE(copy.ReadPixels(Rect(1, 0, 2, 2), 0, 0));  // beyond the target
    // The source rectangle fits, but writing two columns from x = 1 would need a texture three
    // wide.
    EXPECT_FALSE(copy.ReadPixels(Rect(0, 0, 2, 2), 1, 0));  // beyond the texture
    EXPECT_EQ(copy.GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_TRUE(copy.ReadPixels(Rect(0, 0, 1, 1), 1, 1));
    EXPECT_EQ(copy.GetPixel(1, 1), Color(1, 1, 1, 1));
    // Releasing the active target makes the screen active.
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTargetsTest, BadTargetsAndSourcesAreRefusedOrBlack) {
    EXPECT_EQ(RenderTexture::AcquireTemporary(0, 4, 0), nullptr);
    EXPECT_TRUE(Errors("no target of 0 x 4"));
    RenderTexture own("own", 2, 2, 0);
    // Only targets lent by AcquireTemporary may be returned to the pool; one constructed directly
    // is refused and stays with its owner.
    RenderTexture::ReleaseTemporary(&own);
    EXPECT_TRUE(Errors("'own' is not a temporary target"));
    RenderTexture* target = RenderTexture::AcquireTemporary(2, 2, 0);
    RenderTexture::ReleaseTemporary(target);
    RenderTexture::ReleaseTemporary(target);
    EXPECT_TRUE(Errors("was already released"));

    target = RenderTexture::AcquireTemporary(2, 2, 0);
    // White is planted before each of the next two blits, so the check proves that an unusable
    // source overwrites the target with transparent black instead of leaving it alone.
    target->SetPixel(1, 1, Color(1, 1, 1, 1));
    Texture2D empty("empty", 2, 2);  // never written: no pixels
    Graphics::Blit(empty, *target);
    EXPECT_EQ(target->GetPixel(1, 1), Color(0, 0, 0, 0));
    Texture2D hidden("hidden", 1, 1);
    hidden.SetPixel(0, 0, Color(1, 0, 0, 1));
    hidden.readable = false;
    target->SetPixel(1, 1, Color(1, 1, 1, 1));
    Graphics::Blit(hidden, *target);
    EXPECT_EQ(target->GetPixel(1, 1), Color(0, 0, 0, 0));
    Graphics::Blit(own, *target);  // a render texture is no picture here
    EXPECT_EQ(target->GetPixel(0, 0), Color(0, 0, 0, 0));
}

TEST(RenderTargetsWorldTest, PoolAndActiveTargetResetWithTheWorld) {
    {
        World world;
        // The target is deliberately still lent and active when its World ends. Both are static
        // state reached through RenderTexture, so a leftover pointer would otherwise leak into the
        // next World.
        RenderTexture::SetActive(RenderTexture::AcquireTemporary(2, 2, 0));
        EXPECT_NE(RenderTexture::active(), nullptr);
    }
    World next;
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace
}  // namespace engine
