// Event system dispatch: press, click, hover, drag, drop, over-UI and selection, for the mouse and touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_trigger.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::PointerEventData;
using engine::TouchPhase;

// Checks the order in which the event system delivers pointer and selection events, using
// rectangular boxes and a substitute raycaster in place of the real UI raycast. Small components
// append "<object>.<kind>" to this shared static log, and each test compares the entries taken
// after a simulated frame. Recorder reacts to every kind, while Clicks, Drags and Presses handle a
// few each, which shows how an event passes over objects without a matching handler to reach an
// ancestor. The fixture empties the log first, because it outlives each test.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records every event kind it receives, as "<object>.<kind>".
class Recorder : public engine::EventTrigger {
  protected:
    void Run(engine::EventTriggerType type, PointerEventData& data) override {
        // The names are indexed by the enum's numeric value, so their order must match
        // EventTriggerType. A new type added there needs an entry at the same position here.
        static const char* kNames[] = {"enter", "exit",    "down", "up",     "click",         "beginDrag",
                                       "drag",  "endDrag", "drop", "select", "updateSelected"};
        Log().push_back(name() + "." + kNames[static_cast<int>(type)]);
        // The base call comes after logging, so entries configured on the trigger still run.
        EventTrigger::Run(type, data);
    }
};

class Clicks : public engine::Component, public engine::PointerClickHandler {
  public:
    void OnPointerClick(PointerEventData&) override { Log().push_back(name() + ".click"); }
};

class Drags : public engine::Component,
              public engine::BeginDragHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
  public:
    void OnBeginDrag(PointerEventData&) override { Log().push_back(name() + ".beginDrag"); }
    void OnDrag(PointerEventData& d) override {
        Log().push_back(name() + ".drag");
        // Keeps the movement of the latest drag event so that a test can check it after the frame.
        lastDelta = d.delta;
    }
    void OnEndDrag(PointerEventData&) override { Log().push_back(name() + ".endDrag"); }
    engine::Vector2 lastDelta;
};

class Presses : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
  public:
    void OnPointerDown(PointerEventData&) override { Log().push_back(name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { Log().push_back(name() + ".up"); }
};

class EventSystemTest : public uitest::UiTest {
  protected:
    EventSystemTest() {
        Log().clear();
        engine::EventSystem::SetRaycaster(uitest::OverlayHits);
        system = &world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    // Returns the entries so far and empties the log, so each comparison covers just the frames
    // since the last call. Tests also call it and drop the result to skip events they don't check.
    std::vector<std::string> Take() {
        auto out = Log();
        Log().clear();
        return out;
    }
    using V = std::vector<std::string>;
    engine::EventSystem* system = nullptr;
};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicks) {
    auto& obj = Box("Button", Canvas(), 100, 100, 100, 50);
    auto& button = obj.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Mouse(150, 120, true);
    // The pointer moves by one pixel between press and release, which is still a click.
    Mouse(151, 121, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleaseOffTheButtonDoesNotClick) {
    auto& button = Box("Button", Canvas(), 100, 100, 100, 50).AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Mouse(150, 120, true);
    Mouse(400, 400, false);
    EXPECT_EQ(clicks, 0);
    // A non-interactable button still takes the click: its ancestor's handler gets nothing.
    auto& parent = Box("Panel", Canvas(), 0, 0, 500, 500);
    parent.AddComponent<Clicks>();
    button.transform().SetParent(&parent.transform());
    button.SetInteractable(false);
    Mouse(150, 120, true);
    Mouse(150, 120, false);
    EXPECT_EQ(clicks, 0);
    // Had the press missed the button or passed through it, the panel's Clicks component would
    // have logged Panel.click. The empty log shows that the disabled button absorbed it.
    EXPECT_EQ(Take(), V{});
}

TEST_F(EventSystemTest, HoverEntersAndExitsAlongThePathDeepestFirst) {
    auto& a = Box("A", Canvas(), 0, 0, 400, 400);
    a.AddComponent<Recorder>();
    auto& b = Box("B", a, 0, 0, 200, 200);
    b.AddComponent<Recorder>();
    auto& c = Box("C", b, 0, 0, 100, 100);
    c.AddComponent<Recorder>();
    auto& d = Box("D", a, 300, 300, 100, 100);
    d.AddComponent<Recorder>();
    Mouse(50, 50, false);
    EXPECT_EQ(Take(), (V{"C.enter", "B.enter", "A.enter"}));
    // The point has left C but is still inside B and A, so those two get no event.
    Mouse(150, 150, false);
    EXPECT_EQ(Take(), (V{"C.exit"}));
    Mouse(350, 350, false);
    // B and D share the ancestor A, so the exits stop below it and the entries start below it. A
    // hears nothing until the pointer leaves everything.
    EXPECT_EQ(Take(), (V{"B.exit", "D.enter"}));
    Mouse(1000, 1000, false);
    EXPECT_EQ(Take(), (V{"D.exit", "A.exit"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdOnAListCancelsTheButtonsPress) {
    auto& list = Box("List", Canvas(), 0, 0, 400, 400);
    // The drag handler is on the list and the press handler on the item inside it. The press lands
    // on the item, and the drag is found by going up to the list.
    auto& drags = list.AddComponent<Drags>();
    auto& item = Box("Item", list, 0, 0, 200, 200);
    item.AddComponent<Presses>();
    auto& button = item.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Mouse(50, 50, true);
    // Discards the item's down event so that the next comparison starts empty.
    Take();
    Mouse(55, 50, true);  // below the threshold: nothing
    EXPECT_EQ(Take(), V{});
    Mouse(60, 50, true);  // 10 px: begin, the press is dropped, then drag
    // Exactly 10 pixels is enough. The item gets its up event at this point, between beginDrag and
    // the first drag, because the drag belongs to another object and the press is given up.
    EXPECT_EQ(Take(), (V{"List.beginDrag", "Item.up", "List.drag"}));
    Mouse(60, 50, true);  // no movement, no drag event
    EXPECT_EQ(Take(), V{});
    Mouse(70, 40, true);
    EXPECT_EQ(Take(), (V{"List.drag"}));
    // The delta is the movement since the last frame, from (60, 50) to (70, 40), not the distance
    // from the press at (50, 50).
    EXPECT_EQ(drags.lastDelta, engine::Vector2(10, -10));
    Mouse(70, 40, false);
    // Only endDrag remains: the item had its up event when the drag began, and the dropped press
    // can't click.
    EXPECT_EQ(Take(), (V{"List.endDrag"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DropComesBeforeEndDrag) {
    auto& source = Box("Source", Canvas(), 0, 0, 100, 100);
    source.AddComponent<Recorder>();
    auto& target = Box("Target", Canvas(), 300, 0, 100, 100);
    target.AddComponent<Recorder>();
    Mouse(50, 50, true);
    // One jump of 300 pixels passes the threshold and brings the pointer over the target. The
    // events of starting the drag are discarded, leaving those of the release.
    Mouse(350, 50, true);
    Take();
    Mouse(350, 50, false);
    // The source handles both the press and the drag, so its press is kept and up comes at the
    // release, unlike a drag taken over by a parent. The target gets the drop while the drag is
    // still open, and no click follows, since the release is on another object.
    EXPECT_EQ(Take(), (V{"Source.up", "Target.drop", "Source.endDrag"}));
}

TEST_F(EventSystemTest, PressGoesToTheNearestDownHandlerAndClickToTheCandidate) {
    auto& panel = Box("Panel", Canvas(), 0, 0, 400, 400);
    panel.AddComponent<Recorder>();
    auto& icon = Box("Icon", panel, 0, 0, 100, 100);
    icon.AddComponent<Clicks>();
    Mouse(50, 50, true);
    // Icon has no down handler, so the press climbs to Panel.
    EXPECT_EQ(Take(), (V{"Panel.down", "Panel.enter"}));  // press, then the mouse hovers
    Mouse(50, 50, false);
    // The click target is looked up separately from the press target. Panel handles clicks too,
    // but Icon is nearer, so Icon gets the click while Panel gets the up.
    EXPECT_EQ(Take(), (V{"Panel.up", "Icon.click"}));
}

TEST_F(EventSystemTest, TouchEntersOnPressAndExitsItsPathOnRelease) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    auto& a = Box("A", Canvas(), 0, 0, 400, 400);
    a.AddComponent<Recorder>();
    auto& b = Box("B", a, 0, 0, 100, 100);
    b.AddComponent<Recorder>();
    Touches({T(4, 50, 50, TouchPhase::Began)});
    // A touch enters before it presses, the reverse of the mouse, which presses first and then
    // hovers. A touch has no hover without contact, so its release also exits the whole path,
    // deepest object first.
    EXPECT_EQ(Take(), (V{"B.enter", "A.enter", "B.down"}));
    EXPECT_TRUE(system->IsPointerOverUI(4));
    // The mouse is pointer -1, and a finger over the UI doesn't count for it.
    EXPECT_FALSE(system->IsPointerOverUI(-1));
    Touches({T(4, 50, 50, TouchPhase::Ended)});
    EXPECT_EQ(Take(), (V{"B.up", "B.click", "B.exit", "A.exit"}));
    // The Ended frame still has its answer, until the next input phase.
    EXPECT_TRUE(system->IsPointerOverUI(4));
    Touches({});
    EXPECT_FALSE(system->IsPointerOverUI(4));
}

TEST_F(EventSystemTest, CanceledTouchNeverClicks) {
    engine::Application::SetPlatform(engine::PlatformKind::iOS);
    auto& button = Box("Button", Canvas(), 0, 0, 100, 100).AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Touches({T(0, 50, 50, TouchPhase::Began)});
    Touches({T(0, 50, 50, TouchPhase::Canceled)});
    EXPECT_EQ(clicks, 0);
    // The same finger id is used again, so this also shows that the cancelled press left nothing
    // behind that blocks the next click.
    Touches({T(0, 50, 50, TouchPhase::Began)});
    Touches({T(0, 50, 50, TouchPhase::Ended)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TwoFingersAreTwoPointers) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Box("Left", Canvas(), 0, 0, 100, 100).AddComponent<Recorder>();
    Box("Right", Canvas(), 200, 0, 100, 100).AddComponent<Recorder>();
    Touches({T(0, 50, 50, TouchPhase::Began), T(1, 250, 50, TouchPhase::Began)});
    // Each finger's events are finished before the next finger's begin, in the order of the touch
    // list.
    EXPECT_EQ(Take(), (V{"Left.enter", "Left.down", "Right.enter", "Right.down"}));
    Touches({T(0, 50, 50, TouchPhase::Stationary), T(1, 250, 50, TouchPhase::Ended)});
    // Finger 0 is still held and unmoved, so Left gets nothing while Right completes its click.
    EXPECT_EQ(Take(), (V{"Right.up", "Right.click", "Right.exit"}));
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsDispatched) {
    Box("A", Canvas(), 0, 0, 100, 100).AddComponent<Recorder>();
    system->SetEnabled(false);
    // Disabling the component removes it as the current system, so the frame below has nothing to
    // dispatch it, and enabling it makes it current again.
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    Mouse(50, 50, true);
    EXPECT_EQ(Take(), V{});
    system->SetEnabled(true);
    EXPECT_EQ(engine::EventSystem::current(), system);
    Mouse(50, 50, false);
    // Called without an id, the query finds the mouse that now rests on the box.
    EXPECT_TRUE(system->IsPointerOverUI());
}

TEST_F(EventSystemTest, SelectionGetsSelectAndUpdateSelectedEveryFrame) {
    auto& a = Box("A", Canvas(), 0, 0, 100, 100);
    a.AddComponent<Recorder>();
    Box("Empty", Canvas(), 200, 0, 100, 100);
    // Parks the mouse away from both boxes so that hover events don't mix with the selection
    // entries.
    Mouse(500, 500, false);
    system->SetSelected(&a);
    // The select event is raised inside SetSelected, before any frame runs; updateSelected waits
    // for the next step.
    EXPECT_EQ(Take(), (V{"A.select"}));
    Step();
    EXPECT_EQ(Take(), (V{"A.updateSelected"}));
    Mouse(250, 50, true);  // pressing where no select handler is clears the selection
    EXPECT_EQ(system->selected(), nullptr);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheNextOneRuns) {
    struct Thrower : engine::Component, engine::PointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    auto& box = Box("Box", Canvas(), 0, 0, 100, 100);
    // Thrower is added before Recorder on the same object, so the recorded down event shows that
    // the exception was caught for each handler and not for the whole dispatch.
    box.AddComponent<Thrower>();
    box.AddComponent<Recorder>();
    Mouse(50, 50, true);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(Take(), (V{"Box.down", "Box.enter"}));
}

TEST_F(EventSystemTest, FindHandlerAndExecuteFromTheParentPassAnEventOn) {
    auto& outer = Box("Outer", Canvas(), 0, 0, 100, 100);
    outer.AddComponent<Recorder>();
    auto& inner = Box("Inner", outer, 0, 0, 100, 100);
    inner.AddComponent<Recorder>();
    PointerEventData data;
    engine::SceneObject* handler =
        engine::UiEvents::FindHandler<engine::DragHandler>(&inner.transform().parent()->object());
    ASSERT_EQ(handler, &outer);
    EXPECT_TRUE(engine::UiEvents::Execute<engine::DragHandler>(*handler, data));
    EXPECT_EQ(Take(), (V{"Outer.drag"}));
    // The canvas has no drag handler and no ancestor with one, so the search ends with null.
    // Callers must check for that before passing the result to Execute, as the assertion above
    // does.
    EXPECT_EQ(engine::UiEvents::FindHandler<engine::DragHandler>(&Canvas()), nullptr);
}

}  // namespace
