// Drag and drop, the pointer relay, the joystick, the long-touch, scale and raw-image buttons through the
// real dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_list.h"
#include "framework/app/widgets/orv_dragable.h"
#include "framework/app/widgets/orv_dragable3d.h"
#include "framework/app/widgets/orv_dropable.h"
#include "framework/app/widgets/orv_joystick.h"
#include "framework/app/widgets/orv_long_touch_button.h"
#include "framework/app/widgets/orv_raw_img_ref_obj.h"
#include "framework/app/widgets/orv_scale_button.h"
#include "framework/core/event_listener.h"
#include "widget_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Builds each widget from plain scene elements, sets its public fields and handlers, then drives
// it with the fixture's pointer helpers and checks what the handlers recorded and where the
// objects ended up. Press, MoveTo and Click take canvas points measured from the screen centre,
// while Pointer takes raw screen pixels, so canvas (0, 0) is pixel (375, 667) on the 750 by 1334
// screen. Two tests call the drag and drop methods directly, to reach states that are awkward to
// produce with a pointer. The tables reuse one world for all their rows, so each row destroys its
// objects before the next is built.
class DragAndTouchTest : public WidgetFixture {
  protected:
    // Counts direct children only, so the result is the number of copies as long as nothing else
    // is parented to the container.
    int CopiesUnder(engine::SceneObject& container) { return static_cast<int>(container.transform().childCount()); }
};

TEST_F(DragAndTouchTest, DragableMakesOneCopyThatReachesTheDropSlotUnderIt) {
    // A layer of its own keeps the child count free of anything else that lives under HighLayer.
    engine::SceneObject& layer = world->CreateObject("dragLayer", Layer("HighLayer")->object());
    layer.AddComponent<engine::RectTransform>();
    // The template sits at y -500, away from the pointer's path along y 0, so it can't take the
    // press or the drop.
    engine::SceneObject& copyTemplate = Element("dragCopy", {40, 40}, {0, -500});
    engine::SceneObject& source = Element("source", {80, 80}, {-200, 0});
    auto& drag = source.AddComponent<OrvDragable>();
    engine::SceneObject& slot = Element("slot", {100, 100}, {200, 0});
    auto& drop = slot.AddComponent<OrvDropable>();
    std::vector<std::string> events;
    drop.enterHandler = [&](engine::SceneObject& o) { events.push_back("enter " + o.name()); };
    drop.exitHandler = [&](engine::SceneObject& o) { events.push_back("exit " + o.name()); };
    drop.dropHandler = [&](engine::SceneObject& o) { events.push_back("drop " + o.name()); };

    // Without a template the drag is ignored.
    Press({-200, 0});
    MoveTo({-150, 0});
    EXPECT_EQ(CopiesUnder(layer), 0);
    Release();

    // The same component is used again after the ignored drag, which shows that the first attempt
    // left no state that blocks a later one.
    drag.copyPrefab = &copyTemplate;
    drag.container = &layer.transform();
    Press({-200, 0});
    MoveTo({-150, 0});
    ASSERT_EQ(CopiesUnder(layer), 1);
    // This reference is valid only until the release, because the copy is destroyed then; nothing
    // below the release may use it.
    engine::SceneObject& copy = layer.transform().GetChild(0).object();
    // The copy's world position is compared with the pointer's screen position, so the copy has to
    // sit exactly under the pointer and not keep an offset from the grab point.
    EXPECT_NEAR(copy.transform().position().x, ScreenAt({-150, 0}).x, 1e-3);
    MoveTo({200, 0});  // over the slot, through the copy
    EXPECT_NEAR(copy.transform().position().x, ScreenAt({200, 0}).x, 1e-3);
    Release();
    // One frame passes before the count, so a removal that takes effect at the end of the release
    // frame is accepted.
    Frames(1);
    EXPECT_EQ(CopiesUnder(layer), 0) << "the copy goes at the end of the drag";
    // The handlers receive the dragged element, not the copy, hence the name "source". A drop also
    // ends the hover without an exit event.
    EXPECT_EQ(events, (std::vector<std::string>{"enter source", "drop source"}));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "MidLayer"));

    MoveTo({0, 0});
    MoveTo({200, 0});
    MoveTo({0, 0});
    EXPECT_EQ(events.size(), 2u) << "hovering without a drag calls nothing";
}

// Covers the two ways a copy can outlive its drag: a begin with no matching end, and a source that
// is switched off while dragging. Calling OnBeginDrag directly makes the missing end possible.
TEST_F(DragAndTouchTest, ALiveCopyGoesWhenTheElementIsDisabledOrASecondDragBegins) {
    engine::SceneObject& copyTemplate = Element("dragCopy", {40, 40}, {0, -500});
    engine::SceneObject& source = Element("source", {80, 80}, {-200, 0});
    auto& drag = source.AddComponent<OrvDragable>();
    drag.copyPrefab = &copyTemplate;
    drag.container = Layer("HighLayer");
    int ends = 0;
    // Counts calls of the end handler, which must stay at zero: removing a copy through a restart
    // or a disable isn't a finished drag.
    drag.endHandler = [&](engine::SceneObject*) { ++ends; };
    engine::PointerEventData data;
    data.position = ScreenAt({-200, 0});
    drag.OnBeginDrag(data);
    drag.OnBeginDrag(data);
    Frames(1);
    EXPECT_EQ(Layer("HighLayer")->childCount(), 1) << "the second begin-drag replaced the first copy";
    // The copy is a child of HighLayer and not of the source, so hiding the source doesn't hide
    // it. The component has to remove it itself.
    source.SetActive(false);
    Frames(1);
    EXPECT_EQ(Layer("HighLayer")->childCount(), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(DragAndTouchTest, DropOfAnObjectAtASceneRootStillReachesTheHandler) {
    engine::SceneObject& slot = Element("slot", {100, 100});
    auto& drop = slot.AddComponent<OrvDropable>();
    int drops = 0;
    drop.dropHandler = [&](engine::SceneObject&) { ++drops; };
    // Created without a parent, so a drop handler that walks up from the dragged object meets a
    // null parent at once.
    engine::SceneObject& rootObject = world->CreateObject("loose");
    engine::PointerEventData data;
    data.pointerDrag = &rootObject;
    drop.OnDrop(data);
    EXPECT_EQ(drops, 1);
}

TEST_F(DragAndTouchTest, Dragable3dKeepsItsLockedAxisThroughThePhysicsRaycaster) {
    // Without a raycaster on the camera the pointer would find only UI graphics, and the cube's
    // collider would never receive the press.
    sceneCamera->object().AddComponent<engine::PhysicsRaycaster>();
    sceneCamera->transform().SetPosition({0, 0, -10});
    struct Case {
        // A true keepsX or keepsY means that coordinate must not change at all; false means it
        // must change.
        EAxis axis;
        bool keepsX, keepsY;
    } cases[] = {{EAxis::kNone, false, false}, {EAxis::kX, true, false}, {EAxis::kY, false, true}};
    for (const Case& c : cases) {
        engine::SceneObject& cube = world->CreateObject("cube");
        cube.AddComponent<engine::BoxCollider>();
        auto& drag = cube.AddComponent<OrvDragable3d>();
        drag.renderCam = sceneCamera;
        drag.lockAxis = c.axis;
        std::vector<Vector3> moves;
        drag.draggingAction = [&](const Vector3& p) { moves.push_back(p); };
        const Vector3 start = cube.transform().position();
        // The press lands on the screen centre, where the camera at z -10 sees the cube. The move
        // of 100 pixels on both axes gives each free axis something to show.
        Pointer({375, 667}, true);
        Pointer({475, 767}, true);
        Pointer({475, 767}, false);
        const Vector3 end = cube.transform().position();
        ASSERT_FALSE(moves.empty());
        // The callback reports the pointer's screen position with z 0, not the cube's world
        // position.
        EXPECT_EQ(moves.back(), Vector3(475, 767, 0));
        // Exact comparison is intended: a locked axis must keep the very same value, and a free
        // one must differ.
        EXPECT_EQ(end.x == start.x, c.keepsX) << static_cast<int>(c.axis);
        EXPECT_EQ(end.y == start.y, c.keepsY) << static_cast<int>(c.axis);
        // Depth is kept in every case, so the drag moves the cube within a plane at its starting
        // distance.
        EXPECT_NEAR(end.z, start.z, 1e-3);
        // Every cube is created at the same place, so one left behind would take the next case's
        // press. It also goes while the vector its callback writes to is still alive.
        engine::DestroyImmediate(&cube);
    }
}

TEST_F(DragAndTouchTest, EventListenerIsOnePerObjectAndRelaysEveryEvent) {
    engine::SceneObject& target = Element("target", {100, 100});
    EventListener& relay = EventListener::Get(target);
    EXPECT_EQ(&EventListener::Get(target), &relay);
    std::vector<std::string> events;
    // Makes a handler that records one event name. The name is captured by value because the
    // parameter is gone once note returns; target and events outlive the relay's use of them.
    auto note = [&](const char* name) {
        return [&, name](engine::SceneObject& go, engine::PointerEventData& d) {
            EXPECT_EQ(&go, &target);
            EXPECT_NE(d.position, Vector2());
            events.push_back(name);
        };
    };
    relay.onEnter = note("enter");
    relay.onDown = note("down");
    relay.onDragBegin = note("begin");
    relay.onDrag = note("drag");
    relay.onUp = note("up");
    relay.onClick = note("click");
    relay.onDragEnd = note("end");
    relay.onExit = note("exit");
    MoveTo({0, 0});
    Press({0, 0});
    // The first move raises both begin and drag, the second only drag, which accounts for one
    // "begin" and two "drag" entries.
    MoveTo({20, 0});
    MoveTo({30, 0});
    // The pointer is at x 30, still inside the element's half-width of 50, so the release counts
    // as a click even after a drag. The order is up, click, end.
    Release();
    MoveTo({300, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "end",
                                                "exit"}));
}

// In every row the axis is the handle offset divided by 100, half the background's width. A finger
// at 300 is held to 100 and gives 1; with Horizontal, (30, 40) loses its y and gives (0.3, 0).
TEST_F(DragAndTouchTest, JoystickTable) {
    struct Case {
        JoystickDir dir;
        Vector2 finger;
        Vector2 axis;
        Vector2 handle;
    } cases[] = {
        {JoystickDir::Both, {50, 0}, {0.5f, 0}, {50, 0}},
        {JoystickDir::Both, {300, 0}, {1, 0}, {100, 0}},
        {JoystickDir::Both, {30, 40}, {0.3f, 0.4f}, {30, 40}},
        {JoystickDir::Horizontal, {30, 40}, {0.3f, 0}, {30, 0}},
        {JoystickDir::Vertical, {0, 80}, {0, 0.8f}, {0, 80}},
        {JoystickDir::Vertical, {30, 40}, {0, 0.4f}, {0, 40}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& bg = Element("joystickBg", {200, 200});
        // The stick is a child of the background, so its anchored position is the offset from the
        // background's centre and can be compared with the table directly.
        engine::SceneObject& stick = Element("stick", {40, 40}, {}, &bg);
        auto& joystick = stick.AddComponent<OrvJoystick>();
        joystick.dir = c.dir;
        joystick.bg = bg.GetComponent<engine::RectTransform>();
        std::vector<Vector2> begins, moves;
        int ends = 0;
        joystick.OnJoyStickTouchBegin.Add([&](Vector2 v) { begins.push_back(v); });
        joystick.OnJoyStickTouchMove.Add([&](Vector2 v) { moves.push_back(v); });
        joystick.OnJoyStickTouchEnd.Add([&] { ++ends; });
        Frames(1);
        Press({0, 0});
        MoveTo(c.finger);
        ASSERT_FALSE(moves.empty());
        EXPECT_NEAR(moves.back().x, c.axis.x, 1e-4);
        EXPECT_NEAR(moves.back().y, c.axis.y, 1e-4);
        // The handle creeps back by the axis x dt x relocateSpeed in the same frame's Update.
        const Vector2 at = stick.GetComponent<engine::RectTransform>()->anchoredPosition();
        // 0.05 is the step for a full axis. At axis 0.5 the handle reads 50 - 0.025 = 49.975, and
        // at the rim 100 - 0.05 = 99.95.
        EXPECT_NEAR(at.x, c.handle.x - c.axis.x * 0.05f, 1e-3);
        EXPECT_NEAR(at.y, c.handle.y - c.axis.y * 0.05f, 1e-3);
        if (c.finger.x == 300) {
            // The finger doesn't move during these three frames, so the three extra reports come
            // from the per-frame update and not from pointer events.
            const std::size_t before = moves.size();
            Frames(3);
            EXPECT_EQ(moves.size(), before + 3) << "held at the rim, it reports every frame";
        }
        Release();
        EXPECT_EQ(ends, 1);
        // The handle must be exactly at zero right after the release; the slow creep back is not
        // enough.
        EXPECT_EQ(stick.GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2());
        // Destroying the background takes the stick with it, leaving the centre free for the next
        // row.
        engine::DestroyImmediate(&bg);
    }
}

TEST_F(DragAndTouchTest, JoystickOffsetsAreInCanvasUnitsAtScaleFactorTwo) {
    // Twice 750 by 1334, which gives the canvas a scale factor of 2 and moves the screen centre to
    // pixel (750, 1334).
    engine::Screen::SetSize(1500, 2668);
    Frames(1);
    engine::SceneObject& bg = Element("joystickBg", {200, 200});
    engine::SceneObject& stick = Element("stick", {40, 40}, {}, &bg);
    auto& joystick = stick.AddComponent<OrvJoystick>();
    joystick.bg = bg.GetComponent<engine::RectTransform>();
    std::vector<Vector2> moves;
    joystick.OnJoyStickTouchMove.Add([&](Vector2 v) { moves.push_back(v); });
    Frames(1);
    Pointer({750, 1334}, true);
    Pointer({850, 1334}, true);  // 100 pixels: 50 canvas units
    ASSERT_FALSE(moves.empty());
    // 50 units over a radius of 100 give 0.5. Using the 100 pixels unconverted would give 1.
    EXPECT_NEAR(moves.back().x, 0.5f, 1e-4);
    Pointer({850, 1334}, false);
}

// A 0.3 s hold is a click. At 0.7 s it is a long press, but only if an enter handler is set;
// otherwise it still counts as a click. By 1.45 s two repeats have fired, and those suppress the
// click even without an enter handler.
TEST_F(DragAndTouchTest, LongTouchTable) {
    struct Case {
        double hold;
        bool enterHandler;
        int clicks, longPresses, repeats;
    } cases[] = {
        {0.3, true, 1, 0, 0},   {0.3, false, 1, 0, 0},  {0.7, true, 0, 1, 0},
        {0.7, false, 1, 0, 0},  {1.45, true, 0, 1, 2},  {1.45, false, 0, 0, 2},
    };
    for (const Case& c : cases) {
        engine::SceneObject& button = Element("long", {100, 100});
        auto& lt = button.AddComponent<OrvLongTouchButton>();
        int clicks = 0, longs = 0, repeats = 0;
        lt.onLongClickUpHandler = [&](engine::SceneObject&) { ++clicks; };
        if (c.enterHandler) lt.onLongClickEnterHandler = [&](engine::SceneObject&) { ++longs; };
        lt.onLongClickExectuteHandler = [&](engine::SceneObject&) { ++repeats; };
        Press({0, 0});
        // One kDt is left out of the wait to allow for the frame spent in the helpers around it,
        // so the total hold matches the table.
        Wait(c.hold - kDt);
        Release();
        EXPECT_EQ(clicks, c.clicks) << c.hold << " " << c.enterHandler;
        EXPECT_EQ(longs, c.longPresses) << c.hold << " " << c.enterHandler;
        EXPECT_EQ(repeats, c.repeats) << c.hold << " " << c.enterHandler;
        // The counter goes up once per press that lasts long enough, whether or not an enter
        // handler is set, and repeats don't add to it.
        EXPECT_EQ(lt.m_cnt, c.hold >= 0.5 ? 1 : 0);
        engine::DestroyImmediate(&button);
        // The next button appears at the same centre, so the pointer is moved off first and the
        // next row begins without a hover.
        MoveTo({300, 500});
    }
}

TEST_F(DragAndTouchTest, LongTouchTapsNeverAddUpAndAnOldPendingPressNeverFires) {
    engine::SceneObject& button = Element("long", {100, 100});
    auto& lt = button.AddComponent<OrvLongTouchButton>();
    int clicks = 0, longs = 0;
    lt.onLongClickUpHandler = [&](engine::SceneObject&) { ++clicks; };
    lt.onLongClickEnterHandler = [&](engine::SceneObject&) { ++longs; };
    // Four taps add up to 1.2 s, well past the long-press time. If held time carried over between
    // presses, a later tap would stop being a click.
    for (int i = 0; i < 4; ++i) {
        Press({0, 0});
        Wait(0.3 - kDt);
        Release();
    }
    EXPECT_EQ(clicks, 4) << "three taps of 0.3 s leave nothing for the fourth";
    Press({0, 0});
    Release();  // a quick tap
    Wait(0.3);
    Press({0, 0});
    Wait(0.15);
    EXPECT_EQ(longs, 0) << "the first tap's pending long press was cancelled";
    Wait(0.4);
    // The second press is now about 0.55 s old and fires once. A timer left from the quick tap
    // would have fired earlier or raised the count to two.
    EXPECT_EQ(longs, 1);
    Release();
}

TEST_F(DragAndTouchTest, LongTouchExitCountsAndADragScrollsTheListBehind) {
    UseTouch();
    engine::SceneObject& button = Element("long", {100, 100});
    auto& lt = button.AddComponent<OrvLongTouchButton>();
    std::vector<int> exits;
    lt.onLongClickExitHandler = [&](engine::SceneObject&, int count) { exits.push_back(count); };
    // An empty handler still counts as set, so the 0.6 s hold takes the long-press route.
    lt.onLongClickEnterHandler = [&](engine::SceneObject&) {};
    Press({0, 0});
    Wait(0.6);
    Release();
    EXPECT_EQ(exits, (std::vector<int>{1})) << "a phone sends an exit after every release";

    engine::SceneObject& parent = Element("parent", {400, 400}, {0, 0});
    // Takes the place of a scroll list: it implements the three drag interfaces and only counts
    // the calls that reach it from the button below it.
    struct DragSink : engine::Component, engine::BeginDragHandler, engine::DragHandler, engine::EndDragHandler {
        int begins = 0, drags = 0, ends = 0;
        void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
        void OnDrag(engine::PointerEventData&) override { ++drags; }
        void OnEndDrag(engine::PointerEventData&) override { ++ends; }
    };
    auto& sink = parent.AddComponent<DragSink>();
    button.transform().SetParent(&parent.transform(), false);
    Press({0, 0});
    MoveTo({0, 30});
    MoveTo({0, 60});
    Release();
    // The move to y 30 raises begin and the first drag, the move to y 60 the second drag, and the
    // release the end.
    EXPECT_EQ(sink.begins, 1);
    EXPECT_EQ(sink.drags, 2);
    EXPECT_EQ(sink.ends, 1);
}

TEST_F(DragAndTouchTest, ScaleButtonPressBounceAndAPressDuringTheBounce) {
    engine::SceneObject& button = Element("scale", {100, 100});
    auto& scale = button.AddComponent<OrvScaleButton>();
    Frames(1);
    MoveTo({0, 0});  // hover first: in one frame the press would come before the enter
    Press({0, 0});
    EXPECT_NEAR(button.transform().localScale().x, 0.9f, 1e-5);
    Release();
    Wait(0.1);
    // The bounce overshoots to 1.05 at 0.1 s after the release and settles at 1 by 0.15 s.
    EXPECT_NEAR(button.transform().localScale().x, 1.05f, 1e-4);
    Wait(0.05);
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4);

    Press({0, 0});
    Release();
    Wait(0.03);
    // This press comes 0.03 s into the bounce. Two frames later the scale must still be 0.9, so
    // the running bounce may not write over it.
    Press({0, 0});
    Frames(2);
    EXPECT_NEAR(button.transform().localScale().x, 0.9f, 1e-5) << "the press shows during the bounce";
    Release();
    Wait(0.03);
    // Only the component goes, in mid-bounce, and the button stays. The scale must then freeze at
    // its current value, so no animation may outlive the component.
    engine::DestroyImmediate(&scale);
    const float mid = button.transform().localScale().x;
    Wait(0.2);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, mid);
}

TEST_F(DragAndTouchTest, RawImageTurnsItsModelAndIgnoresTheClickAfterADrag) {
    engine::SceneObject& preview = Element<engine::RawImage>("preview", {200, 200});
    engine::SceneObject& model = world->CreateObject("model");
    auto& ref = preview.AddComponent<OrvRawImgRefObj>();
    ref.bindObj = &model;
    std::vector<std::string> events;
    ref.clickCallback = [&](engine::SceneObject* o) { events.push_back(o == &model ? "click model" : "click"); };
    ref.dragEndCallback = [&](engine::SceneObject*) { events.push_back("end"); };
    Frames(1);
    Press({0, 0});
    MoveTo({10, 0});
    const float y = model.transform().eulerAngles().y;
    // Euler angles read from 0 to 360, so a turn of -10 comes back as 350 and is folded to the
    // signed value. Ten units to the right turn the model by minus ten degrees.
    EXPECT_NEAR(y > 180 ? y - 360 : y, -10.0f, 1e-3);
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"end"})) << "the click came during the drag";
    // A plain click afterwards must get through, so the state that swallowed the earlier click has
    // to be cleared when the drag ends.
    Click({0, 0});
    EXPECT_EQ(events.back(), "click model");
}

}  // namespace
