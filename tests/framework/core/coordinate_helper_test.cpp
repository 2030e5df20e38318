// Screen, world and canvas conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/math/scalar_math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "framework/core/coordinate_helper.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using engine::Camera;
using engine::CanvasRenderMode;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Lum::CoordinateHelper;

// All pixel numbers below assume the 1500 x 2668 screen set here. The size is static, so the
// destructor restores it for other tests.
class CoordinateHelperTest : public CoreFixture {
  protected:
    CoordinateHelperTest() { engine::Screen::SetSize(1500, 2668); }
    ~CoordinateHelperTest() override { engine::Screen::Reset(); }

    Camera& MakeCamera(const char* name, const Vector3& at, const Quaternion& turn = Quaternion::identity) {
        engine::SceneObject& o = world->CreateObject(name);
        o.transform().SetPositionAndRotation(at, turn);
        return o.AddComponent<Camera>();
    }
    // A root canvas with a reference-resolution scaler: factor 2 on this screen, rect 750 x 1334.
    engine::Canvas& MakeCanvas(CanvasRenderMode mode, Camera* uiCam) {
        engine::SceneObject& o = world->CreateObject("Canvas");
        o.AddComponent<engine::RectTransform>();
        auto& canvas = o.AddComponent<engine::Canvas>();
        // 1500 / 750 and 2668 / 1334 are both 2, so the 0.5 balance between width and height does
        // not affect the factor.
        o.AddComponent<engine::CanvasScaler>().SetReferenceMode({750, 1334}, 0.5f);
        canvas.SetRenderMode(mode);
        canvas.SetWorldCamera(uiCam);
        // One step lets the scaler and the canvas rectangle take their final size before a test
        // converts anything.
        Step();
        return canvas;
    }
};

// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Screen pixels of the world camera, and where they land on a canvas of 750 x 1334 centred on its pivot.
struct PixelCase {
    // Canvas position = (pixel - screen centre) / 2. For {1125, 2001} that is (1125 - 750) / 2 =
    // 187.5 and (2001 - 1334) / 2 = 333.5.
    Vector2 pixel;
    Vector2 onCanvas;
};
constexpr PixelCase kPixels[] = {
    {{750, 1334}, {0, 0}},
    {{0, 0}, {-375, -667}},
    {{1500, 0}, {375, -667}},
    {{1125, 2001}, {187.5f, 333.5f}},
};

TEST_F(CoordinateHelperTest, WorldToUGUIPosOnAnOverlayCanvasGivesScreenPixels) {
    Camera& main = MakeCamera("Main Camera", {1, 5, -10}, Quaternion::Euler(20, 10, 0));
    engine::Canvas& canvas = MakeCanvas(CanvasRenderMode::Overlay, nullptr);
    for (const PixelCase& c : kPixels) {
        // The target is built backwards from the pixel, 12 units in front of the camera, so the
        // expected answer is known without repeating the projection.
        const Vector3 target = main.ScreenToWorld(c.pixel.x, c.pixel.y, 12.0f);
        ExpectNear(CoordinateHelper::WorldToUGUIPos(main, target, canvas, nullptr), c.pixel, 0.05f);
    }
}

TEST_F(CoordinateHelperTest, WorldToUGUIPosOnACameraCanvasGivesCoordinatesFromItsCentre) {
    Camera& main = MakeCamera("Main Camera", {1, 5, -10}, Quaternion::Euler(20, 10, 0));
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic UI camera" : "perspective UI camera");
        // The UI camera stands far from the main one and looks another way, so using the wrong
        // camera in either half of the conversion would give a visibly wrong result.
        Camera& uiCam = MakeCamera("UICamera", {100, 0, 0}, Quaternion::Euler(0, 90, 0));
        uiCam.orthographic = orthographic;
        engine::Canvas& canvas = MakeCanvas(CanvasRenderMode::Camera, &uiCam);
        for (const PixelCase& c : kPixels) {
            const Vector3 target = main.ScreenToWorld(c.pixel.x, c.pixel.y, 12.0f);
            ExpectNear(CoordinateHelper::WorldToUGUIPos(main, target, canvas, &uiCam), c.onCanvas, 0.05f);
        }
        // Canvas and camera are removed before the next pass builds its own; the canvas goes first
        // because it refers to the camera.
        engine::DestroyImmediate(canvas.object());
        engine::DestroyImmediate(uiCam.object());
    }
}

TEST_F(CoordinateHelperTest, WorldToUGUIPosOnACanvasFacingAwayGivesZero) {
    Camera& main = MakeCamera("Main Camera", {0, 0, 0});
    Camera& uiCam = MakeCamera("UICamera", {0, 0, 0});
    engine::Canvas& canvas = MakeCanvas(CanvasRenderMode::World, &uiCam);
    canvas.transform().SetPosition({0, 0, -50});  // behind the UI camera: its rays never meet it
    // The target lies straight ahead of the main camera, so the world-to-screen half works; only
    // the step from the screen to the canvas plane has no hit.
    const Vector2 pos = CoordinateHelper::WorldToUGUIPos(main, {0, 0, 10}, canvas, &uiCam);
    EXPECT_TRUE(pos == Vector2(0, 0));
}

TEST_F(CoordinateHelperTest, WorldFollowMousePosMeetsThePlaneFacingTheCamera) {
    engine::SceneObject& follower = world->CreateObject("Piece");
    // The cases vary the camera's place, turn and projection, since a plane taken along the
    // world's z axis would pass only the straight one.
    struct Case {
        const char* name;
        Vector3 eye;
        Quaternion turn;
        bool orthographic;
        Vector3 follower;
    };
    const Case cases[] = {
        {"straight", {0, 0, -10}, Quaternion::identity, false, {2, 3, 5}},
        {"turned", {1, 2, 3}, Quaternion::Euler(0, 90, 0), false, {7, -1, 4}},
        {"tilted", {0, 8, -8}, Quaternion::Euler(45, 0, 0), false, {0, 0, 0}},
        {"orthographic", {0, 0, -10}, Quaternion::Euler(0, 30, 0), true, {2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = MakeCamera("cam", c.eye, c.turn);
        cam.orthographic = c.orthographic;
        follower.transform().SetPosition(c.follower);
        const Vector3 forward = cam.transform().forward();
        // Distance along the view direction, not the straight-line distance to the eye. In the
        // straight case it is 5 - (-10) = 15, although the follower is also off to the side.
        const float depth = Vector3::Dot(c.follower - c.eye, forward);
        // The centre, a corner and an uneven point; away from the centre, a mix-up of ray length
        // and depth would show.
        for (const Vector2 pixel : {Vector2(750, 1334), Vector2(0, 0), Vector2(1400, 300)}) {
            const Vector3 got =
                CoordinateHelper::WorldFollowMousePos(follower.transform(), cam, Vector3(pixel, 0));
            // On the follower's plane, under the pointer.
            EXPECT_NEAR(Vector3::Dot(got - c.follower, forward), 0.0f, 1e-3f);
            // Projecting the result back must give the same pixel and the follower's depth, which
            // ties the point to the pointer as well as to the plane.
            ExpectNear(cam.WorldToScreen(got), Vector3(pixel, depth), 0.05f);
        }
        // The pixel the follower is seen at gives the follower back.
        const Vector3 seen = cam.WorldToScreen(c.follower);
        // A round trip: the follower's own pixel with z set to 0 must return its position, so the
        // depth has to come from the follower and not from the mouse vector.
        ExpectNear(
            CoordinateHelper::WorldFollowMousePos(follower.transform(), cam, Vector3(seen.x, seen.y, 0)),
            c.follower, 1e-3f);
        engine::DestroyImmediate(cam.object());
    }
}

TEST_F(CoordinateHelperTest, UnitsPerPixelAtADepth) {
    Camera& cam = MakeCamera("Main Camera", {3, 4, 5}, Quaternion::Euler(30, 60, 0));
    // The visible height at depth d is 2 x d x tan(half the view angle), here with a half angle of
    // 30 degrees, divided by the screen's pixel height. At depth 10 that is about 11.547 / 2668 =
    // 0.00433 units.
    const float perspective = 2.0f * 10.0f * std::tan(30.0f * engine::math::kDeg2Rad) / 2668.0f;
    EXPECT_NEAR(CoordinateHelper::UnitsHeightPerPixel(cam, 10.0f), perspective, perspective * 1e-3f);
    // Width and height agree here because the camera's aspect follows the screen, which makes the
    // pixels square.
    EXPECT_NEAR(CoordinateHelper::UnitsWidthPerPixel(cam, 10.0f), perspective, perspective * 1e-3f);
    // Twice the depth gives twice the units; the tolerance doubles too, so the relative error
    // allowed stays the same.
    EXPECT_NEAR(CoordinateHelper::UnitsHeightPerPixel(cam, 20.0f), 2 * perspective, perspective * 2e-3f);

    cam.orthographic = true;
    cam.orthographicSize = 6;
    // orthographicSize is half the visible height, so 12 units cover 2668 pixels. The next check
    // repeats this at depth 50, as depth must not matter without perspective.
    EXPECT_NEAR(CoordinateHelper::UnitsHeightPerPixel(cam, 10.0f), 12.0f / 2668.0f, 1e-6f);
    EXPECT_NEAR(CoordinateHelper::UnitsHeightPerPixel(cam, 50.0f), 12.0f / 2668.0f, 1e-6f);

    // A squeezed projection makes the two differ: width per pixel follows the matrix's x scale. (Points
    // one pixel apart come from an unprojection through the far plane: a looser tolerance.)
    cam.SetProjectionMatrix(engine::Matrix4x4::Ortho(-2, 2, -6, 6, 0.3f, 1000));
    // The matrix spans -2 to 2 across and -6 to 6 upwards: 4 units over 1500 pixels against 12
    // over 2668, so a width derived from the height would fail.
    EXPECT_NEAR(CoordinateHelper::UnitsWidthPerPixel(cam, 10.0f), 4.0f / 1500.0f, 4.0f / 1500.0f * 1e-2f);
    EXPECT_NEAR(CoordinateHelper::UnitsHeightPerPixel(cam, 10.0f), 12.0f / 2668.0f, 12.0f / 2668.0f * 1e-2f);
}

}  // namespace
