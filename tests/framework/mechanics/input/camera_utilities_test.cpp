// The small camera components: depth bits, the aspect fit, the size handler and the viewport shake.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/app/game_app.h"
#include "framework/mechanics/input/cam_adjust.h"
#include "framework/mechanics/input/cam_depth.h"
#include "framework/mechanics/input/camera_shake.h"
#include "framework/mechanics/input/camera_size_handler.h"
#include "framework/mechanics/input/enable_camera_depth_in_forward.h"

namespace {

// The camera holds its depth modes as an int with one bit for each mode, so the enum values are
// cast once here and combined with |.
constexpr int kDepth = static_cast<int>(engine::DepthTextureMode::Depth);
constexpr int kNormals = static_cast<int>(engine::DepthTextureMode::DepthNormals);
constexpr int kMotion = static_cast<int>(engine::DepthTextureMode::MotionVectors);

class CameraUtilitiesTest : public ::testing::Test {
  protected:
    // The screen size is global and outlives the test's world, so it is put back here for the next
    // test. The world is a member and is destroyed after this body has run.
    ~CameraUtilitiesTest() override { engine::Screen::Reset(); }
    engine::Camera& MakeCamera(bool ortho = false) {
        engine::Camera& cam = world.CreateObject("Cam").AddComponent<engine::Camera>();
        cam.orthographic = ortho;
        return cam;
    }
    // The design size without the start-up sequence: the app object is disabled before its first frame.
    void AddGameApp() { world.CreateObject("App").AddComponent<Lum::GameApp>().SetEnabled(false); }
    engine::World world;
};

TEST_F(CameraUtilitiesTest, DepthSwitchesTouchOnlyTheirBit) {
    engine::Camera& cam = MakeCamera();
    // All three bits are set first, so that clearing or setting more than the Depth bit would
    // show.
    cam.depthTextureMode = kDepth | kNormals | kMotion;
    auto& depth = cam.object().AddComponent<CamDepth>();
    depth.RenderDepth = false;
    depth.SetCameraDepth();
    EXPECT_EQ(cam.depthTextureMode, kNormals | kMotion);
    depth.RenderDepth = true;
    depth.SetCameraDepth();
    EXPECT_EQ(cam.depthTextureMode, kDepth | kNormals | kMotion);

    struct Case {
        int before, after;
    } cases[] = {{0, kDepth}, {kNormals, kNormals}, {kMotion | kDepth, kMotion | kDepth}};
    // A bare camera gains Depth, one that already renders DepthNormals is left as it is, and one
    // that has Depth keeps its other bits.
    for (const Case& c : cases) {
        engine::Camera& other = MakeCamera();
        other.depthTextureMode = c.before;
        other.object().AddComponent<EnableCameraDepthInForward>();
        world.Step(0.02);
        EXPECT_EQ(other.depthTextureMode, c.after) << c.before;
    }
}

TEST_F(CameraUtilitiesTest, CamDepthAppliesWhenEnabledAndReportsAMissingCamera) {
    engine::Camera& cam = MakeCamera();
    cam.object().AddComponent<CamDepth>();
    // Checked without a Step: adding the component enables it at once, and that is when the mode
    // is applied. The error for an object with no camera comes just as early.
    EXPECT_EQ(cam.depthTextureMode, kDepth);
    world.CreateObject("NoCam").AddComponent<CamDepth>();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "CamDepth: no Camera on \"NoCam\""));
}

TEST_F(CameraUtilitiesTest, CamAdjustWidensTallerScreensOnce) {
    // Supplies the design size the factors rest on, 750 by 1334. A 1080x2340 screen scaled to 750
    // wide is 2340 * 750 / 1080 = 1625 high, so the view grows by 1625 / 1334; a screen that comes
    // out shorter than 1334 keeps factor 1. The scaled height is rounded with halves going to the
    // even number: 2669 gives 1334.5 and then 1334, factor 1, while 2671 gives 1335.5 and then
    // 1336.
    AddGameApp();
    struct Case {
        int w, h;
        float factor;
    } cases[] = {{1080, 2340, 1625.0f / 1334}, {1536, 2048, 1}, {750, 1334, 1},
                 {2048, 1536, 1},              {1500, 2669, 1}, {1500, 2671, 1336.0f / 1334}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        for (bool ortho : {false, true}) {
            engine::Camera& cam = MakeCamera(ortho);
            cam.object().AddComponent<CamAdjust>();
            world.Step(0.02);
            // A second adjustment would multiply again: at 1080x2340 the size would go from about
            // 6.09 to about 7.42.
            world.Step(0.02);  // starts once
            if (ortho)
                EXPECT_FLOAT_EQ(cam.orthographicSize, 5.0f * c.factor) << c.w << "x" << c.h;
            else
                EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f * c.factor) << c.w << "x" << c.h;
            // Only the lens value for the camera's own projection is scaled; the other keeps its
            // default of 60 or 5.
            EXPECT_EQ(ortho ? cam.fieldOfView : cam.orthographicSize, ortho ? 60.0f : 5.0f);
        }
    }
}

TEST_F(CameraUtilitiesTest, CamAdjustDoesNothingWithoutTheAppOrAScreen) {
    engine::Screen::SetSize(1080, 2340);
    engine::Camera& cam = MakeCamera();
    cam.object().AddComponent<CamAdjust>();
    world.Step(0.02);
    EXPECT_EQ(cam.fieldOfView, 60.0f);
    AddGameApp();
    // The app is there now, but with a width of 0 there is no ratio to work out. This part needs a
    // new camera, because the first one's CamAdjust has already had its start.
    engine::Screen::SetSize(0, 2340);
    engine::Camera& other = MakeCamera();
    other.object().AddComponent<CamAdjust>();
    world.Step(0.02);
    EXPECT_EQ(other.fieldOfView, 60.0f);
}

TEST_F(CameraUtilitiesTest, TheSizeHandlerFitsTheWidthAndKeepsTheBottom) {
    struct Case {
        int w, h;
        float width, height;
        float size, down;
    } cases[] = {{1080, 1920, 10, 20, 8.888889f, 1.111111f}, {1000, 1000, 6, 6, 3, 0}, {1920, 1080, 16, 4, 4.5f, -2.5f}};
    // The size is half the height that shows the wanted width: 10 * 1920 / 1080 / 2 = 8.889. The
    // camera moves down by half the design height less that size, 10 - 8.889 = 1.111, so the
    // bottom edge stays at 5 - 10 = -5. In the last row the size 4.5 exceeds half the height, 2,
    // and the camera moves up by 2.5.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        engine::Camera& cam = MakeCamera(true);
        cam.transform().SetPosition({0, 5, 0});
        auto& handler = cam.object().AddComponent<CameraSizeHandler>();
        handler.cam = engine::Ref<engine::Camera>(cam);
        handler.width = c.width;
        handler.height = c.height;
        world.Step(0.02);
        EXPECT_NEAR(cam.orthographicSize, c.size, 1e-5f);
        EXPECT_NEAR(cam.transform().position().y, 5 - c.down, 1e-5f);
    }
    engine::Screen::SetSize(1080, 1920);
    engine::Camera& kept = MakeCamera(true);
    auto& still = kept.object().AddComponent<CameraSizeHandler>();
    still.cam = engine::Ref<engine::Camera>(kept);
    still.width = 10;
    still.height = 20;
    still.keepBottomPos = false;
    world.Step(0.02);
    EXPECT_EQ(kept.transform().position().y, 0.0f);
    // The target position is still worked out when the bottom is not kept; it is just not applied
    // to the camera.
    EXPECT_NEAR(still.targetPos.y, -1.111111f, 1e-5f);
    world.CreateObject("Lost").AddComponent<CameraSizeHandler>();
    world.Step(0.02);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "CameraSizeHandler: no cam set on \"Lost\""));
}

TEST_F(CameraUtilitiesTest, AShakeJittersWithinItsEdgesAndEndsAtZero) {
    engine::Camera& cam = MakeCamera();
    // The test adds no CameraShake of its own, so Instance() has to supply one.
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    world.Step(0.005);
    // Fixes the first two random draws at the ends of their range, so that the first two offsets
    // are the lowest and the highest that level 3 can give.
    world.random().Script({0.0, 1.0});
    shake->Shake(&cam, 3, 0.2f);
    std::vector<float> edges;
    float last = cam.rect.x;
    // The limit of 60 steps covers 0.3 s, more than the 0.2 s shake, so the loop ends even if
    // isShake were never cleared.
    for (int i = 0; i < 60 && shake->isShake; ++i) {
        world.Step(0.005);
        // Steps of 0.005 s are shorter than the time between two jitters, so the offset often
        // stays the same. Only its changes are collected.
        if (cam.rect.x != last) edges.push_back(cam.rect.x);
        last = cam.rect.x;
        EXPECT_GE(cam.rect.x, -0.005f - 1e-7f);
        EXPECT_LE(cam.rect.x, 0.01f + 1e-7f);
        EXPECT_EQ(cam.rect.x, cam.rect.y);
        // The size changes against the offset, which keeps the right and top edges in place: at x
        // = 0.01 the width is 0.99, and at -0.005 it is 1.005.
        EXPECT_FLOAT_EQ(cam.rect.xMax(), 1.0f);
        EXPECT_FLOAT_EQ(cam.rect.yMax(), 1.0f);
    }
    EXPECT_FALSE(shake->isShake);
    ASSERT_GE(edges.size(), 2u);
    EXPECT_FLOAT_EQ(edges[0], -0.005f);  // the scripted 0, then 1
    EXPECT_FLOAT_EQ(edges[1], 0.01f);
    EXPECT_LE(edges.size(), 13u);  // at most 60 a second over 0.2 s, and the return to 0
    EXPECT_EQ(cam.rect.x, 0.0f);
    EXPECT_EQ(cam.rect.y, 0.0f);

    // A second shake during a shake restarts it with the new values.
    shake->Shake(&cam, 3, 0.2f);
    world.Step(0.1);
    // Called with 0.1 s of the first shake left. The new 0.5 s replaces that rest: after 0.3 s it
    // is still shaking, and after 0.6 s it is over.
    shake->Shake(&cam, 1, 0.5f);
    EXPECT_EQ(shake->m_shakeTime, 0.5f);
    EXPECT_EQ(shake->m_shakeLevel, 1.0f);
    world.Step(0.3);
    EXPECT_TRUE(shake->isShake);
    world.Step(0.3);
    EXPECT_FALSE(shake->isShake);
    // A camera destroyed mid-shake is skipped.
    shake->Shake(&cam, 3, 0.2f);
    engine::Destroy(cam.object());
    // The first step lets the sweep remove the camera while the shake still runs; the second takes
    // it past its 0.2 s. The countdown has to finish without a camera, or isShake would stay set.
    world.Step(0.05);
    world.Step(0.3);
    EXPECT_FALSE(shake->isShake);
}

}  // namespace
