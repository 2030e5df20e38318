// Screen and camera captures of a UI zone: the rectangle's formula, what the headless renderer leaves
// (the cameras' clears), the end-of-frame read, and the failures that hand over none.
#include "framework/app/screenshot_manager.h"

#include <functional>
#include <memory>
#include <vector>

#include "app_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"

namespace {

using engine::Color;
using engine::LogLevel;

// Channels of 0 and 1 survive 8-bit textures unchanged, and alpha is 1 because RGB24 stores none,
// so pixels can be compared exactly.
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);
const Color kGreen(0, 1, 0, 1);

// A 200 x 100 screen under a 100 x 50 canvas (the screen twice as wide), a full-screen red camera and a
// blue one over the left half.
class ScreenshotManagerTest : public AppFixture {
  protected:
    ScreenshotManagerTest() {
        engine::Screen::SetSize(200, 100);
        engine::SceneObject& canvasObject = world->CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::World);
        // Adds a RectTransform only if the object has none after the canvas was added.
        canvasRect = canvasObject.GetComponent<engine::RectTransform>();
        if (canvasRect == nullptr) canvasRect = &canvasObject.AddComponent<engine::RectTransform>();
        canvasRect->SetSizeDelta({100, 50});
        engine::SceneObject& zoneObject = world->CreateObject("Zone", canvasObject);
        zoneRect = &zoneObject.AddComponent<engine::RectTransform>();
        // With both anchors at the centre, the size delta is the zone's real size and the anchored
        // position is its offset from the canvas centre.
        zoneRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        zoneRect->SetSizeDelta({50, 50});  // half the canvas width
        shots = &world->CreateObject("Shots").AddComponent<Lum::ScreenshotManager>();
        shots->zone = engine::Ref<engine::RectTransform>(*zoneRect);

        Camera("full", kRed, 0);
        // The viewport is a fraction of the screen: half of 200 covers x 0 to 100. The greater
        // depth draws this camera after the red one, so blue stays on top there.
        Camera("left", kBlue, 1).rect = engine::Rect(0, 0, 0.5f, 1);
        // Renders one frame so that the screen already holds both colours before a test captures
        // it.
        Step();
    }
    // The screen size is static, so it is put back for the tests that follow.
    ~ScreenshotManagerTest() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    engine::Camera& Camera(const char* name, const Color& colour, float depth) {
        auto& camera = world->CreateObject(name).AddComponent<engine::Camera>();
        camera.clearFlags = engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = colour;
        camera.depth = depth;
        return camera;
    }
    // The callback takes ownership of the picture and stores a null one as well. A failed capture
    // therefore still adds an entry, which tells it apart from a callback that was never called.
    Lum::ScreenshotManager::Complete Keep() {
        return [this](std::unique_ptr<engine::Texture2D> picture) { pictures.push_back(std::move(picture)); };
    }

    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* zoneRect = nullptr;
    Lum::ScreenshotManager* shots = nullptr;
    std::vector<std::unique_ptr<engine::Texture2D>> pictures;
};

TEST_F(ScreenshotManagerTest, TheScreenCaptureReadsTheZonesRectangleAtTheEndOfTheFrame) {
    shots->Capture(Keep());
    // Capture only queues the read; the pixels are taken once the frame has been drawn.
    EXPECT_TRUE(pictures.empty());
    Step();
    ASSERT_EQ(pictures.size(), 1u);
    const engine::Texture2D& picture = *pictures[0];
    // Half the canvas width on a screen twice as wide as the canvas: as wide as the canvas.
    EXPECT_EQ(picture.width(), 100);
    // The scale is 200 / 100 = 2 on both axes, so the zone's 50 units of height become 100 pixels.
    EXPECT_EQ(picture.height(), 100);
    EXPECT_EQ(picture.format, engine::TextureFormat::RGB24);
    EXPECT_FALSE(picture.mipChain);
    EXPECT_EQ(picture.applyCount(), 1);
    // Screen x 50..150: the blue half's right part, then red.
    EXPECT_EQ(picture.GetPixel(0, 0), kBlue);
    // The zone starts at (50 - 25) x 2 = 50 on the screen and blue ends at 100, so picture columns
    // 0 to 49 are blue and 50 to 99 red.
    EXPECT_EQ(picture.GetPixel(49, 99), kBlue);
    EXPECT_EQ(picture.GetPixel(50, 0), kRed);
    EXPECT_EQ(picture.GetPixel(99, 99), kRed);
    EXPECT_TRUE(console().Lines(LogLevel::Error).empty());

    // Without a callback the last one stays; a moved zone moves the rectangle.
    zoneRect->SetSizeDelta({10, 10});
    zoneRect->SetAnchoredPosition({-40, 0});  // x = (-40 + 45) x 2 = 10
    shots->Capture();
    Step();
    ASSERT_EQ(pictures.size(), 2u);
    // The zone is 10 units wide, 20 pixels, and covers screen x 10 to 30, wholly inside the blue
    // half.
    EXPECT_EQ(pictures[1]->width(), 20);
    EXPECT_EQ(pictures[1]->GetPixel(19, 19), kBlue);
}

TEST_F(ScreenshotManagerTest, TheCameraCaptureRendersIntoATemporaryAndRestoresTheActiveTarget) {
    engine::Camera& camera = Camera("shot camera", kGreen, 5);
    // Disabled, the camera takes no part in normal frames; enabled, its depth of 5 would paint the
    // whole screen green. Capture renders it all the same.
    camera.SetEnabled(false);
    engine::RenderTexture* mine = engine::RenderTexture::AcquireTemporary(4, 4, 0);
    // Makes a target of the test's own active, so the check below can tell restoring the previous
    // target from merely clearing it.
    engine::RenderTexture::SetActive(mine);

    shots->Capture(Keep(), &camera);
    Step();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->format, engine::TextureFormat::ARGB32);
    EXPECT_EQ(pictures[0]->GetPixel(0, 0), kGreen);
    EXPECT_EQ(pictures[0]->GetPixel(99, 99), kGreen);
    EXPECT_FALSE(camera.targetTexture);
    EXPECT_EQ(engine::RenderTexture::active(), mine);
    // This pixel lies outside the blue half, so red shows that the green camera drew only into the
    // temporary.
    EXPECT_EQ(engine::RenderTexture::screen().GetPixel(199, 0), kRed) << "the screen is untouched";
    EXPECT_TRUE(console().Lines(LogLevel::Error).empty());
    engine::RenderTexture::ReleaseTemporary(mine);
}

TEST_F(ScreenshotManagerTest, EachFailureGivesOneConsoleErrorAndNone) {
    // Each case spoils one condition of a setup that is otherwise valid, so the single error
    // belongs to that condition.
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"no zone", [this] { shots->zone = {}; }},
        {"no canvas",
         [this] { engine::DestroyImmediate(*canvasRect->object().GetComponent<engine::Canvas>()); }},
        {"canvas of width 0",
         [this] {
             // The scale divides by the canvas width, so a width of 0 gives no usable rectangle.
             canvasRect->SetSizeDelta({0, 50});
         }},
        {"under a pixel",
         [this] {
             // 0.25 units x 2 is half a pixel, too narrow for a picture.
             zoneRect->SetSizeDelta({0.25f, 50});
         }},
        {"outside the screen",
         [this] {
             // The rectangle would run from (40 + 25) x 2 = 130 to 230 on a screen 200 wide.
             // Reaching partly over the edge is enough to be refused.
             zoneRect->SetAnchoredPosition({40, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pictures.clear();
        console().Clear();
        // Undoes the changes of the previous case, since all cases share one scene.
        canvasRect->SetSizeDelta({100, 50});
        zoneRect->SetSizeDelta({50, 50});
        zoneRect->SetAnchoredPosition({0, 0});
        shots->zone = engine::Ref<engine::RectTransform>(*zoneRect);
        c.spoil();
        Step();  // a destroyed canvas is gone at the frame's end
        shots->Capture(Keep());
        Step();
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0], nullptr);
        EXPECT_EQ(console().Count(LogLevel::Error), 1u);
        // The "no canvas" case destroyed the component, and the later cases need one again to fail
        // for their own reason.
        if (canvasRect->object().GetComponent<engine::Canvas>() == nullptr)
            canvasRect->object().AddComponent<engine::Canvas>().SetRenderMode(
                engine::CanvasRenderMode::World);
    }
}

}  // namespace
