// The UI raycast (candidates, hits, order) and the screen/rect conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"
#include "engine/core/world.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::CanvasRenderMode;
using engine::RectTransform;
using engine::RectUtility;
using engine::SceneObject;
using engine::UiRaycast;
using engine::Vector2;
using engine::Vector3;

// Fixture for the raycast tests: it owns its world and builds canvases, graphics and cameras in
// it. The usual path is to build a scene with the Make helpers, then let Names() step the world
// and list what lies under a point, topmost first.
class UiRaycastTest : public ::testing::Test {
  protected:
    // The screen size is global state, so it is fixed before a test and reset after it. At 750 x
    // 1334 without a scaler, one unit of a screen-filling canvas is one pixel, which the
    // coordinates below rely on.
    void SetUp() override { engine::Screen::SetSize(750, 1334); }
    void TearDown() override { engine::Screen::Reset(); }

    // Builds a canvas ready to be hit. Override sorting is switched on so that the given order
    // also counts for a canvas nested under a parent. With no camera the canvas's camera field is
    // left untouched, and raycaster = false leaves out the component that makes its graphics
    // candidates.
    SceneObject& MakeCanvas(const std::string& name, CanvasRenderMode mode, Camera* camera = nullptr,
                            int order = 0, bool raycaster = true, SceneObject* parent = nullptr) {
        SceneObject& o = parent ? world.CreateObject(name, *parent) : world.CreateObject(name);
        o.AddComponent<RectTransform>();
        auto& canvas = o.AddComponent<Canvas>();
        canvas.SetRenderMode(mode);
        if (camera) canvas.SetWorldCamera(camera);
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
        if (raycaster) o.AddComponent<engine::GraphicRaycaster>();
        return o;
    }
    // The graphic type defaults to Image. The position is measured from the parent's centre, so
    // {200, -300} on a full-screen canvas lands on pixel (575, 367).
    template <typename G = engine::Image>
    SceneObject& MakeGraphic(const std::string& name, SceneObject& parent, Vector2 size = {100, 100},
                             Vector2 at = {0, 0}) {
        return uitest::MakeGraphic<G>(world, name, parent, size, at);
    }
    // Stretched over its parent's whole rect.
    SceneObject& MakeFull(const std::string& name, SceneObject& parent) {
        // With anchors spread from 0 to 1 the size is a difference from the parent's size, so {0,
        // 0} means exactly as large as the parent.
        SceneObject& o = MakeGraphic<engine::RaycastOnlyGraphic>(name, parent, {0, 0});
        o.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        return o;
    }
    // A Camera canvas: placed planeDistance along the camera's forward, filling its view.
    SceneObject& MakeCameraCanvas(const std::string& name, Camera& cam, int order, float distance = 100.0f) {
        SceneObject& o = MakeCanvas(name, CanvasRenderMode::Camera, &cam, order);
        o.GetComponent<Canvas>()->SetPlaneDistance(distance);
        return o;
    }
    // The camera keeps its default rotation, looking along +z; tests that need another pose turn
    // it afterwards.
    Camera& MakeCamera(const std::string& name, const Vector3& at = Vector3::zero) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<Camera>();
    }
    // Returns the names of the hit objects from top to bottom. The step comes first because
    // canvases are placed during it: a raycast straight after a change to a camera or canvas could
    // use the old placement.
    std::vector<std::string> Names(const Vector2& point) {
        world.Step(0.02);  // canvases placed at the input phase and the render step
        std::vector<std::string> out;
        for (const engine::RaycastResult& r : UiRaycast::RaycastAll(point)) out.push_back(r.object->name());
        return out;
    }

    engine::World world;
    // Half of the screen size set in SetUp(); graphics made at the default position lie under this
    // point.
    const Vector2 centre{375, 667};
};

using Hits = std::vector<std::string>;

TEST_F(UiRaycastTest, AnOverlayCanvasComesBeforeACameraCanvas) {
    Camera& cam = MakeCamera("UICamera");
    SceneObject& world3d = MakeCameraCanvas("CameraCanvas", cam, 100);
    MakeFull("backdrop", world3d);
    SceneObject& overlay = MakeCanvas("Overlay", CanvasRenderMode::Overlay, nullptr, -5);
    MakeGraphic("button", overlay);
    // The canvas mode is compared before the sorting order: the overlay wins with -5 against 100.
    EXPECT_EQ(Names(centre), (Hits{"button", "backdrop"}));

    const auto results = UiRaycast::RaycastAll(centre);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].camera.Get(), nullptr);
    // An overlay hit has no camera, and its world position is the screen point itself in pixels
    // with z = 0.
    EXPECT_TRUE(results[0].worldPosition == Vector3(375, 667, 0));
    EXPECT_EQ(results[1].camera.Get(), &cam);
    // The camera sits at the origin looking along +z, so the hit lies at the plane distance of
    // 100.
    EXPECT_NEAR(results[1].worldPosition.z, 100.0f, 1e-3f);
    EXPECT_TRUE(results[1].screenPosition == centre);
}

TEST_F(UiRaycastTest, AMaskOneOrderBelowItsWindowTakesTouchesOutsideTheWindow) {
    SceneObject& mask = MakeCanvas("MaskCanvas", CanvasRenderMode::Overlay, nullptr, -951);
    MakeFull("mask", mask);
    SceneObject& window = MakeCanvas("WindowCanvas", CanvasRenderMode::Overlay, nullptr, -950);
    MakeGraphic("panel", window, {300, 300});
    EXPECT_EQ(Names(centre), (Hits{"panel", "mask"}));
    // The 300 x 300 panel covers x 225 to 525 and y 517 to 817. The point (20, 20) is outside it
    // and falls through to the full-screen mask.
    EXPECT_EQ(Names({20, 20}), (Hits{"mask"}));
    // The sorting order wins over creation: a mask made after its window still lies below it.
    SceneObject& late = MakeCanvas("LateMask", CanvasRenderMode::Overlay, nullptr, -951);
    MakeFull("late mask", late);
    // The two masks share order -951, and there the later canvas lies above the earlier one. Both
    // stay under the window at -950.
    EXPECT_EQ(Names(centre), (Hits{"panel", "late mask", "mask"}));
}

TEST_F(UiRaycastTest, AGroupThatDoesNotBlockRaycastsLetsTheTargetBelowBeHit) {
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay);
    MakeGraphic("drop target", canvas);
    SceneObject& dragged = MakeGraphic("dragged copy", canvas);
    MakeGraphic("its icon", dragged, {20, 20});
    EXPECT_EQ(Names(centre), (Hits{"its icon", "dragged copy", "drop target"}));
    auto& group = dragged.AddComponent<engine::CanvasGroup>();
    // The setting reaches the group's own object and its descendants, so the copy and its icon
    // both drop out and the target beneath becomes the first hit.
    group.blocksRaycasts = false;
    EXPECT_EQ(Names(centre), (Hits{"drop target"}));
    group.SetEnabled(false);  // a disabled group does not count
    EXPECT_EQ(Names(centre), (Hits{"its icon", "dragged copy", "drop target"}));
}

TEST_F(UiRaycastTest, ANestedCanvasNeedsItsOwnRaycaster) {
    SceneObject& root = MakeCanvas("Root", CanvasRenderMode::Overlay);
    MakeGraphic("outer", root);
    // Built by hand because MakeCanvas() would switch on override sorting and add a raycaster, and
    // this test needs a canvas with neither.
    SceneObject& nested = world.CreateObject("Nested", root);
    nested.AddComponent<RectTransform>();
    nested.AddComponent<Canvas>();  // no override: sorts with its parent
    MakeGraphic("inner", nested);
    // A graphic belongs to its nearest canvas, so the root's raycaster does not pick up "inner"
    // although it lies under the root in the tree.
    EXPECT_EQ(Names(centre), (Hits{"outer"}));
    nested.AddComponent<engine::GraphicRaycaster>();
    // Without an override the nested canvas keeps its place in the root's draw order, after
    // "outer", and therefore comes out on top.
    EXPECT_EQ(Names(centre), (Hits{"inner", "outer"}));
    // A disabled raycaster counts the same as a missing one.
    nested.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Names(centre), (Hits{"outer"}));
}

TEST_F(UiRaycastTest, LaterDrawOrderIsOnTopAndOnlyLiveTargetsCount) {
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay);
    SceneObject& a = MakeGraphic("a", canvas);
    SceneObject& b = MakeGraphic("b", canvas);
    MakeGraphic("b child", b);
    SceneObject& c = MakeGraphic<engine::Text>("c", canvas);
    // Drawing goes depth first through the tree, a, b, b child, c, and the hits come back in the
    // reverse of that.
    EXPECT_EQ(Names(centre), (Hits{"c", "b child", "b", "a"}));
    // Three different ways to drop out: no longer a raycast target, graphic disabled, object
    // inactive. Disabling b's graphic leaves its object active, so b's child can still be hit.
    a.GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    b.GetComponent<engine::Graphic>()->SetEnabled(false);
    c.SetActive(false);
    EXPECT_EQ(Names(centre), (Hits{"b child"}));
    // Deactivating the object, unlike disabling its graphic, takes the child out as well.
    b.SetActive(false);
    EXPECT_EQ(Names(centre), (Hits{}));
}

TEST_F(UiRaycastTest, RectEdgesAreIncluded) {
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay);
    MakeGraphic("box", canvas, {100, 100});
    // The box spans 325 to 425 in x and 617 to 717 in y. Its lower left and upper right corners
    // count as hits, while a tenth of a pixel beyond an edge misses.
    EXPECT_EQ(Names({325, 617}), (Hits{"box"}));
    EXPECT_EQ(Names({425, 717}), (Hits{"box"}));
    EXPECT_EQ(Names({324.9f, 667}), (Hits{}));
    EXPECT_EQ(Names({375, 717.1f}), (Hits{}));
}

TEST_F(UiRaycastTest, ARectScaledToNothingIsNotHit) {
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay);
    SceneObject& popup = MakeGraphic("popup", canvas);
    // With x and y scaled to zero the rect has no area, so even the point it has shrunk to is not
    // a hit.
    popup.transform().SetLocalScale({0, 0, 0});  // a pop-in tween's first frame
    EXPECT_EQ(Names(centre), (Hits{}));
    // A scale of zero in z has no full 3D inverse, so the hit test must not depend on one: x and y
    // alone decide whether there is a rectangle to hit.
    popup.transform().SetLocalScale({1, 1, 0});  // flat in z only: still a rectangle
    EXPECT_EQ(Names(centre), (Hits{"popup"}));
}

TEST_F(UiRaycastTest, HigherCameraDepthComesFirstWhateverTheSortingOrder) {
    Camera& low = MakeCamera("low");
    Camera& high = MakeCamera("high");
    // The orders of 500 and -500 are set against the depth on purpose: if sorting order were
    // compared first, "on low" would win.
    high.depth = 5;
    SceneObject& back = MakeCameraCanvas("Back", low, 500);
    MakeGraphic("on low", back);
    SceneObject& front = MakeCameraCanvas("Front", high, -500, 50.0f);
    MakeGraphic("on high", front);
    // Camera mode without a camera is treated as an overlay, so this canvas beats both camera
    // canvases even with the lowest order, -900.
    SceneObject& noCamera = MakeCanvas("NoCamera", CanvasRenderMode::Camera, nullptr, -900);
    MakeGraphic("as overlay", noCamera);
    EXPECT_EQ(Names(centre), (Hits{"as overlay", "on high", "on low"}));
}

TEST_F(UiRaycastTest, ACameraCanvasIsHitThroughItsTurnedCamera) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& cam = MakeCamera("UICamera", {5, 2, -3});
        cam.orthographic = orthographic;
        // A turned and shifted camera makes the test fail for code that assumes a canvas parallel
        // to the world axes or a camera at the origin.
        cam.transform().SetRotation(engine::Quaternion::Euler(10, 30, 0));
        SceneObject& canvas = MakeCameraCanvas("CameraCanvas", cam, 0, 40.0f);
        MakeGraphic("button", canvas, {100, 100}, {200, -300});  // centred on screen (575, 367)
        EXPECT_EQ(Names({575, 367}), (Hits{"button"}));
        // On screen the button covers x 525 to 625 and y 317 to 417. This point is one pixel
        // inside the lower left corner; the two below it are five pixels outside the left and top
        // edges.
        EXPECT_EQ(Names({526, 318}), (Hits{"button"}));
        EXPECT_EQ(Names({520, 367}), (Hits{}));
        EXPECT_EQ(Names({575, 422}), (Hits{}));

        const auto results = UiRaycast::RaycastAll({575, 367});
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].camera.Get(), &cam);
        // Projects the hit back through the camera: it must return to the screen point it was cast
        // from, at a depth equal to the plane distance of 40.
        const Vector3 seen = cam.WorldToScreen(results[0].worldPosition);
        EXPECT_NEAR(seen.x, 575.0f, 0.05f);
        EXPECT_NEAR(seen.y, 367.0f, 0.05f);
        EXPECT_NEAR(seen.z, 40.0f, 1e-3f);  // on the canvas plane
        // The canvas has to go along with its camera. Left behind, it would be placed like an
        // overlay and show up as an extra hit in the second round.
        engine::DestroyImmediate(canvas);
        engine::DestroyImmediate(cam.object());
    }
}

TEST_F(UiRaycastTest, ACameraCanvasWhoseCameraIsGoneIsHitInPixels) {
    Camera& cam = MakeCamera("UICamera", {0, 0, -500});
    SceneObject& canvas = MakeCameraCanvas("CameraCanvas", cam, 0);
    MakeGraphic("button", canvas, {100, 100}, {200, -300});
    // Hit through the camera first, to show that the same point works before and after the camera
    // is destroyed.
    EXPECT_EQ(Names({575, 367}), (Hits{"button"}));
    engine::DestroyImmediate(cam.object());
    // The step inside Names() places the canvas in screen pixels once its camera is gone. The
    // button's offset from the centre stays the same, so it is found at the same point.
    EXPECT_EQ(Names({575, 367}), (Hits{"button"}));
    const auto results = UiRaycast::RaycastAll({575, 367});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].camera.Get(), nullptr);
    // With no camera left the result takes the overlay form: pixel coordinates with z = 0.
    EXPECT_TRUE(results[0].worldPosition == Vector3(575, 367, 0));
}

TEST_F(UiRaycastTest, AWorldCanvasWithoutACameraIsSeenByTheMainCamera) {
    Camera& main = MakeCamera("Main Camera");
    // The canvas names no camera of its own, so the raycast falls back to the one carrying the
    // main tag. Without this tag there would be nothing to cast the ray from.
    main.object().SetTag(std::string(Camera::kMainTag));
    SceneObject& sign = MakeCanvas("Sign", CanvasRenderMode::World);
    sign.transform().SetPosition({0, 0, 20});
    // At this scale the label's 100 units become one world unit.
    sign.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    MakeGraphic("label", sign, {100, 100});  // one unit wide, 20 units away
    world.Step(0.02);
    const auto results = UiRaycast::RaycastAll(centre);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].camera.Get(), &main);
    EXPECT_NEAR(results[0].worldPosition.z, 20.0f, 1e-4f);
    // Behind the camera: no hit.
    sign.transform().SetPosition({0, 0, -20});
    // The sign still lies on the line through the screen centre, but at z = -20 it is behind the
    // camera, and hits count in front of it alone.
    EXPECT_EQ(Names(centre), (Hits{}));
}

TEST_F(UiRaycastTest, ScreenToLocalPointOnOverlayAndCameraCanvases) {
    SceneObject& overlay = MakeCanvas("Overlay", CanvasRenderMode::Overlay);
    SceneObject& panel = MakeGraphic("panel", overlay, {200, 100}, {50, 0});
    Camera& cam = MakeCamera("UICamera", {0, 0, -10});
    SceneObject& screen = MakeCameraCanvas("Screen", cam, 0);
    world.Step(0.02);

    Vector2 local;
    const RectTransform& p = *panel.GetComponent<RectTransform>();
    // A null camera means the screen point is used directly as a world position in pixels. The
    // panel's centre is at 375 + 50 = 425 in x.
    ASSERT_TRUE(RectUtility::ScreenToLocalPointInRect(p, {425, 667}, nullptr, local));
    EXPECT_TRUE(local == Vector2(0, 0));
    // The conversion succeeds outside the rect too: it answers for the rect's plane and does not
    // clip. From the panel's centre, screen (0, 0) is (-425, -667).
    ASSERT_TRUE(RectUtility::ScreenToLocalPointInRect(p, {0, 0}, nullptr, local));
    EXPECT_TRUE(local == Vector2(-425, -667));
    // The panel's upper right corner is at (425 + 100, 667 + 50) = (525, 717). The edge belongs to
    // the rect; one pixel further right does not.
    EXPECT_TRUE(RectUtility::RectContainsScreenPoint(p, {525, 717}));
    EXPECT_FALSE(RectUtility::RectContainsScreenPoint(p, {526, 717}));

    // A camera canvas fills the camera's view: the screen corners are its rect's corners.
    const RectTransform& s = *screen.GetComponent<RectTransform>();
    const struct {
        Vector2 screen;
        Vector2 local;
    } cases[] = {
        {{375, 667}, {0, 0}}, {{0, 0}, {-375, -667}}, {{750, 1334}, {375, 667}}, {{750, 0}, {375, -667}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(RectUtility::ScreenToLocalPointInRect(s, c.screen, &cam, local));
        EXPECT_NEAR(local.x, c.local.x, 0.05f);
        EXPECT_NEAR(local.y, c.local.y, 0.05f);
    }
    Vector3 onPlane;
    ASSERT_TRUE(RectUtility::ScreenToWorldPointInRect(s, centre, &cam, onPlane));
    // The camera stands at z = -10, so the plane lies at -10 + 100 = 90.
    EXPECT_NEAR(onPlane.z, 90.0f, 1e-3f);  // planeDistance 100 in front of the camera
}

TEST_F(UiRaycastTest, ParallelOrBackwardRaysGiveNoPoint) {
    Camera& cam = MakeCamera("cam");
    cam.orthographic = true;
    SceneObject& side = MakeCanvas("Side", CanvasRenderMode::World, &cam);
    side.transform().SetPosition({0, 0, 10});
    // Turned a quarter about y, the canvas's plane contains the z direction. The camera's rays and
    // the pixel rays of a null camera both run along z, so neither crosses the plane at a single
    // point.
    side.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    world.Step(0.02);
    Vector2 local{7, 7};
    const RectTransform& rect = *side.GetComponent<RectTransform>();
    EXPECT_FALSE(RectUtility::ScreenToLocalPointInRect(rect, centre, &cam, local));
    EXPECT_FALSE(RectUtility::ScreenToLocalPointInRect(rect, {0, 0}, nullptr, local));
    side.transform().SetRotation(engine::Quaternion::identity);
    // Now the canvas faces the camera but stands behind it. The ray would meet the plane at a
    // negative distance, which counts as no point, and the containment test answers false with it.
    side.transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(RectUtility::ScreenToLocalPointInRect(rect, centre, &cam, local));
    EXPECT_FALSE(RectUtility::RectContainsScreenPoint(rect, centre, &cam));
}

TEST_F(UiRaycastTest, TheEventSystemAsksThisRaycast) {
    // The raycaster is one setting shared by the event system as a whole, so the previous one is
    // kept and put back at the end for the tests that follow.
    const engine::EventSystem::Raycaster saved = engine::EventSystem::raycaster();
    UiRaycast::Install();
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay);
    MakeGraphic("button", canvas);
    world.Step(0.02);
    const auto results = engine::EventSystem::current()->RaycastAll(centre);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].object->name(), "button");
    engine::EventSystem::SetRaycaster(saved);
}

}  // namespace
