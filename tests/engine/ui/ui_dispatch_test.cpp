// Pointer dispatch end to end: the event system asking the real UI raycast that RegisterTypes installs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_raycast.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::Camera;
using engine::CanvasRenderMode;
using engine::PointerEventData;
using engine::RectTransform;
using engine::SceneObject;
using engine::TouchPhase;
using engine::Vector2;

// Sends simulated mouse and touch frames through the event system into real canvases, with the
// installed raycast deciding what lies under the pointer. Unlike a test that calls SetRaycaster,
// the fixture leaves the raycaster alone. Probe components write what they receive to this log, a
// function-level static because they have no link to the fixture; the fixture clears it at the
// start, and Take hands over the entries and empties it between steps.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Logs "<object>.down" and "<object>.click" with the camera the event came through.
class Probe : public engine::Component,
              public engine::PointerDownHandler,
              public engine::PointerClickHandler {
  public:
    void OnPointerDown(PointerEventData& d) override { Record("down", d); }
    void OnPointerClick(PointerEventData& d) override { Record("click", d); }

  private:
    // The camera is part of each entry, so a test also checks how the event was routed: a canvas
    // drawn through a camera logs that camera's name, and an overlay canvas logs @none.
    void Record(const char* kind, const PointerEventData& d) {
        const Camera* cam = d.pressEventCamera.Get();
        Log().push_back(name() + "." + kind + (cam ? "@" + cam->name() : std::string("@none")));
    }
};

class UiDispatchTest : public uitest::UiTest {
  protected:
    UiDispatchTest() {
        Log().clear();
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    // Each canvas overrides sorting, so the order passed in decides which one is hit first where
    // they overlap. A higher order is in front.
    SceneObject& MakeCanvas(const std::string& name, CanvasRenderMode mode, Camera* cam, int order) {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<RectTransform>();
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(mode);
        canvas.SetWorldCamera(cam);
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
        o.AddComponent<engine::GraphicRaycaster>();
        return o;
    }
    // A graphic of the given size centred at `at` in its parent's rect.
    template <typename G = engine::Image>
    SceneObject& MakeGraphic(const std::string& name, SceneObject& parent, Vector2 size, Vector2 at = {}) {
        return uitest::MakeGraphic<G>(world, name, parent, size, at);
    }
    void Tap(float x, float y) {
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    std::vector<std::string> Take() {
        auto out = Log();
        Log().clear();
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(UiDispatchTest, RegisterTypesInstallsTheUiRaycast) {
    using Fn = std::vector<engine::RaycastResult> (*)(const Vector2&);
    // target returns null unless the stored callable has exactly this function pointer type, so a
    // lambda wrapped around the same function would fail here too. The assertion below has to stop
    // the test before the pointer is dereferenced.
    const Fn* installed = engine::EventSystem::raycaster().target<Fn>();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(*installed, &engine::UiRaycast::RaycastAll);
}

TEST_F(UiDispatchTest, TapsOnCameraCanvasesReachTheWindowOrItsMask) {
    SceneObject& eye = world.CreateObject("UICamera");
    // The camera is moved and turned away from the world axes, so the taps hit correctly only if
    // the raycast goes through this camera's real transform.
    eye.transform().SetPositionAndRotation({3, 1, -20}, engine::Quaternion::Euler(5, -15, 0));
    Camera& cam = eye.AddComponent<Camera>();
    SceneObject& maskCanvas = MakeCanvas("MaskCanvas", CanvasRenderMode::Camera, &cam, -951);
    SceneObject& mask = MakeGraphic<engine::RaycastOnlyGraphic>("mask", maskCanvas, {0, 0});
    // Anchors at opposite corners with a size of zero stretch the mask over its whole canvas. Its
    // order of -951 puts it behind the window at -950, so it takes just what the window leaves.
    mask.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    mask.AddComponent<Probe>();
    SceneObject& window = MakeCanvas("WindowCanvas", CanvasRenderMode::Camera, &cam, -950);
    SceneObject& sure = MakeGraphic("sure", window, {100, 100}, {200, -300});  // screen (525..625, 317..417)
    sure.AddComponent<Probe>();
    int clicks = 0;
    sure.AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });

    Tap(575, 367);
    EXPECT_EQ(clicks, 1);
    // Probe and Button sit on the same object and both get the click, so the log entry and the
    // counter each show it.
    EXPECT_EQ(Take(), (V{"sure.down@UICamera", "sure.click@UICamera"}));
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverUI(-1));

    Tap(100, 100);  // outside the window: the mask takes it
    EXPECT_EQ(Take(), (V{"mask.down@UICamera", "mask.click@UICamera"}));

    Mouse(575, 367, true);  // pressed on the button, released on the mask: nobody clicks
    Mouse(100, 100, false);
    EXPECT_EQ(Take(), (V{"sure.down@UICamera"}));
    EXPECT_EQ(clicks, 1);

    // With the mask inactive nothing lies under (100, 100), so the mouse, pointer -1, is no longer
    // over the UI.
    maskCanvas.SetActive(false);
    Mouse(100, 100, false);
    EXPECT_FALSE(engine::EventSystem::current()->IsPointerOverUI(-1));
}

TEST_F(UiDispatchTest, ATouchTapOnAScaledOverlayIsOverTheUiInItsEndedFrame) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    engine::Screen::SetSize(1500, 2668);
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay, nullptr, 0);
    canvas.AddComponent<engine::CanvasScaler>().SetReferenceMode({750, 1334}, 0.5f);  // factor 2
    SceneObject& button =
        MakeGraphic("button", canvas, {100, 100}, {200, -300});  // pixels (1050..1250, 634..834)
    button.AddComponent<Probe>();

    // Press and release are near opposite corners of the scaled button. At factor 1 it would span
    // 900 to 1000 across and both points would miss it.
    Touches({T(3, 1060, 640, TouchPhase::Began)});
    Touches({T(3, 1240, 830, TouchPhase::Ended)});
    EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverUI(3));
    EXPECT_EQ(Take(), (V{"button.down@none", "button.click@none"}));
    Touches({T(4, 1040, 640, TouchPhase::Began)});  // just outside
    EXPECT_FALSE(engine::EventSystem::current()->IsPointerOverUI(4));
    EXPECT_EQ(Take(), V{});
}

TEST_F(UiDispatchTest, DraggingAListDoesNotClickTheRowUnderThePress) {
    SceneObject& canvas = MakeCanvas("Canvas", CanvasRenderMode::Overlay, nullptr, 0);
    SceneObject& listObject = MakeGraphic<engine::RaycastOnlyGraphic>("List", canvas, {100, 300});
    auto& list = listObject.AddComponent<engine::ScrollList>();
    auto& viewport = world.CreateObject("Viewport", listObject).AddComponent<RectTransform>();
    viewport.SetSizeDelta({100, 300});
    auto& content = world.CreateObject("Content", viewport.object()).AddComponent<RectTransform>();
    content.SetSizeDelta({100, 0});
    SceneObject& row = MakeGraphic("Row", listObject, {100, 50});
    row.AddComponent<engine::Button>();
    // The row is a template: it is switched off, and the list makes the visible rows from it by
    // the name "row".
    row.SetActive(false);
    list.viewport = &viewport;
    list.content = &content;
    list.spacing = 10;
    list.itemTemplates = {{"row", engine::Ref<SceneObject>(row)}};
    int clicks = 0;
    list.Init(20, [&](engine::ScrollList& l, int) -> SceneObject* {
        // Each item gets its own click handler, and they share one counter, so a click on any row
        // is seen.
        SceneObject* item = l.NewItem("row");
        item->GetComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
        return item;
    });
    Step();

    // The list spans 517 to 817 vertically on the default screen. Rows of 50 with a spacing of 10
    // put the first at 767 to 817 and the second at 707 to 757, which contains 730.
    const Vector2 inList{375, 730};  // on the second row
    ASSERT_FALSE(engine::UiRaycast::RaycastAll(inList).empty());
    // Searching backwards from position 0 can match only at the start, so this accepts any name
    // that begins with Row, such as one with a suffix.
    EXPECT_EQ(engine::UiRaycast::RaycastAll(inList)[0].object->name().rfind("Row", 0), 0u);
    Tap(inList.x, inList.y);
    EXPECT_EQ(clicks, 1);

    Mouse(inList.x, inList.y, true);
    Mouse(inList.x, inList.y + 30, true);  // past the drag threshold: the list takes the pointer
    Mouse(inList.x, inList.y + 30, false);
    // The earlier tap showed that this row does click, so an unchanged count means the drag
    // cancelled the press. The list scrolls by the full 30 pixels, including the part used to pass
    // the threshold.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list.scrollPosition(), 30);
}

}  // namespace
