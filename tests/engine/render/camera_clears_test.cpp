// What the headless renderer leaves in its targets: the cameras' clears, recorded and painted when read.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_records.h"

namespace engine {
namespace {

const Color kBlack(0, 0, 0, 1);
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);

// On an 8 by 4 screen a few pixel reads cover each half. The default size is put back afterwards
// because the screen size is static state that outlives the fixture.
class CameraClearsTest : public ::testing::Test {
  protected:
    CameraClearsTest() { Screen::SetSize(8, 4); }
    ~CameraClearsTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    Camera& MakeCamera(const char* name, CameraClearFlags flags, const Color& colour, float depth = 0) {
        auto& camera = world.CreateObject(name).AddComponent<Camera>();
        camera.clearFlags = flags;
        camera.backgroundColor = colour;
        camera.depth = depth;
        return camera;
    }
    // Reading a pixel paints the recorded clears, so a call here changes hasPixels() and
    // recordedClears(). The name does not clash with the Screen class above, since a lookup before
    // :: ignores functions.
    static Color Screen(int x, int y) { return RenderTexture::screen().GetPixel(x, y); }

    World world;
};

TEST_F(CameraClearsTest, TheScreenStartsBlackAndCamerasClearItInDepthOrder) {
    EXPECT_EQ(RenderTexture::screen().width(), 8);
    EXPECT_EQ(RenderTexture::screen().height(), 4);
    EXPECT_EQ(Screen(0, 0), kBlack);

    // Created first but deeper: renders last, over the whole screen's left half only.
    Camera& left = MakeCamera("left", CameraClearFlags::SolidColor, kBlue, 1);
    // Half of 8 columns is 4, so this camera owns columns 0 to 3 and column 4 is the first to keep
    // the red.
    left.rect = Rect(0, 0, 0.5f, 1);
    MakeCamera("full", CameraClearFlags::Skybox, kRed, 0);
    // This camera and the next render after the other two, so their green would show everywhere if
    // either flag touched the colour.
    MakeCamera("depth only", CameraClearFlags::Depth, Color(0, 1, 0, 1), 2);
    MakeCamera("nothing", CameraClearFlags::Nothing, Color(0, 1, 0, 1), 3);
    world.Step(0.02);
    EXPECT_EQ(Screen(0, 0), kBlue);
    EXPECT_EQ(Screen(3, 3), kBlue);
    EXPECT_EQ(Screen(4, 0), kRed);
    EXPECT_EQ(Screen(7, 3), kRed);

    // A read with no active target sees the same.
    Texture2D copy("copy", 8, 4);
    ASSERT_TRUE(copy.ReadPixels(Rect(0, 0, 8, 4), 0, 0));
    EXPECT_EQ(copy.GetPixel(1, 1), kBlue);
    EXPECT_EQ(copy.GetPixel(6, 2), kRed);
}

TEST_F(CameraClearsTest, ATargetTextureTakesTheClearAndADirectRenderClearsAtOnce) {
    RenderTexture& target = *RenderTexture::AcquireTemporary(4, 4, 16);
    Camera& camera = MakeCamera("cam", CameraClearFlags::SolidColor, kRed);
    camera.targetTexture = Ref<RenderTexture>(target);
    camera.SetEnabled(false);  // only the direct render below
    camera.Render();
    EXPECT_EQ(target.GetPixel(3, 3), kRed);
    EXPECT_EQ(Screen(0, 0), kBlack);
    EXPECT_EQ(target.renderCount(), 1);
    RenderTexture::ReleaseTemporary(&target);
}

TEST_F(CameraClearsTest, FramesThatNobodyReadsPaintNothing) {
    MakeCamera("a", CameraClearFlags::SolidColor, kRed, 0).rect = Rect(0, 0, 0.5f, 1);
    MakeCamera("b", CameraClearFlags::SolidColor, kBlue, 1).rect = Rect(0.5f, 0, 0.5f, 1);
    for (int i = 0; i < 200; ++i) world.Step(0.02);
    // This check and the next must come before any Screen() call, because the first read paints
    // the clears and empties the record.
    EXPECT_FALSE(RenderTexture::screen().hasPixels());
    // 200 frames of two cameras make 400 clears, yet 2 remain. Neither camera covers the screen
    // alone, so old clears have to be dropped by what the two halves hide together.
    EXPECT_EQ(RenderTexture::screen().recordedClears(), 2u);  // each frame's clears hide the last frame's
    EXPECT_EQ(Screen(0, 0), kRed);
    EXPECT_EQ(Screen(7, 0), kBlue);
    EXPECT_TRUE(RenderTexture::screen().hasPixels());
    EXPECT_EQ(RenderTexture::screen().recordedClears(), 0u);
}

TEST_F(CameraClearsTest, ANewScreenSizeStartsBlackAgain) {
    MakeCamera("cam", CameraClearFlags::SolidColor, kRed);
    world.Step(0.02);
    EXPECT_EQ(Screen(0, 0), kRed);
    // The red clear recorded for the old size must not carry over: the new 6 by 6 screen reads
    // black until a camera renders again.
    Screen::SetSize(6, 6);
    EXPECT_EQ(RenderTexture::screen().width(), 6);
    EXPECT_EQ(Screen(5, 5), kBlack);
    world.Step(0.02);
    EXPECT_EQ(Screen(5, 5), kRed);
}

}  // namespace
}  // namespace engine
