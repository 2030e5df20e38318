// Tabs and page switch, countdown, progress bars, looped show and the ring marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/math/random.h"
#include "framework/app/widgets/orv_image_count_down.h"
#include "framework/app/widgets/orv_obj_loop_show.h"
#include "framework/app/widgets/orv_progress_bar.h"
#include "framework/app/widgets/orv_ring_marker.h"
#include "framework/app/widgets/orv_swich_page.h"
#include "framework/app/widgets/orv_tab_cr_like.h"
#include "framework/app/widgets/orv_tab_list_ctrl.h"
#include "widget_fixture.h"

namespace {

using engine::Vector2;
namespace tw = engine::tween;

// Drives the tab, page, progress, countdown, loop and ring widgets with clicks and simulated time,
// then reads back sizes, texts, active flags and angles. Widgets that read their fields on waking
// are put on an inactive object, filled in and then activated; the page switch has its Awake
// called by hand instead. Most tests measure time in seconds with Wait, while the loop show is
// stepped in frames. Pure calculations, such as the ring's zone check, are tested as tables.
class TabsAndProgressTest : public WidgetFixture {
  protected:
    // Three buttons 100 wide at x -150, 0, 150, made before the component that lists them.
    std::vector<engine::SceneObject*> Tabs(float height = 60) {
        std::vector<engine::SceneObject*> tabs;
        for (int i = 0; i < 3; ++i) {
            // Buttons 100 wide at a spacing of 150 leave gaps of 50, so a click on one centre
            // can't touch its neighbour.
            engine::SceneObject& t = Element("tab" + std::to_string(i), {100, height}, {-150.0f + 150 * i, 0});
            t.AddComponent<engine::Button>();
            tabs.push_back(&t);
        }
        // The pointers don't own the objects; the world does.
        return tabs;
    }
    // Expects an object with a RectTransform; the lookup isn't checked.
    static float Height(engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->sizeDelta().y; }

    // The heights 60 and 80 are the sizes the tab test expects for an unselected and a selected
    // tab.
    engine::Sprite& normal = *NewSprite("tab_normal", 120, 60);
    engine::Sprite& select = *NewSprite("tab_select", 120, 80);
};

TEST_F(TabsAndProgressTest, TabClickTweensBothHeightsElasticallyAndMovesTheEffect) {
    auto tabs = Tabs();
    engine::SceneObject& host = world->CreateObject("tabs", Layer("MidLayer")->object());
    host.SetActive(false);  // fields first, then it wakes
    auto& ctrl = host.AddComponent<OrvTabCRLike>();
    ctrl.normalSprite = &normal;
    ctrl.selectSprite = &select;
    ctrl.curSelectIndex = 1;
    for (auto* t : tabs) ctrl.buttons.emplace_back(t->GetComponent<engine::Button>());
    // Starts far from the tabs, so a local position of zero later on can only come from the click
    // moving it.
    engine::SceneObject& effect = Element("highlight", {10, 10}, {300, 300});
    ctrl.effect = &effect;
    host.SetActive(true);
    Wait(0.2);
    // Tab 1 was made 60 high, so the starting selection plays its tween on waking, without a
    // click.
    EXPECT_NEAR(Height(tabs[1]), 80, 1e-3);

    Click({150, 0});
    Wait(0.1 - 2 * kDt);  // the click's release frame started both tweens
    // Half of the 0.2 s tween has run, so this is the eased fraction at 0.5. An elastic curve can
    // pass 1, so the mid heights may lie slightly beyond their targets.
    const float mid = tw::Evaluate(tw::Ease::OutElastic, 0.5f);
    EXPECT_NEAR(Height(tabs[2]), 60 + 20 * mid, 0.5);
    // The old tab shrinks on the same curve as the new one grows, so both use the same fraction
    // with opposite signs.
    EXPECT_NEAR(Height(tabs[1]), 80 - 20 * mid, 0.5);
    Wait(0.2);
    EXPECT_NEAR(Height(tabs[2]), 80, 1e-3);
    EXPECT_NEAR(Height(tabs[1]), 60, 1e-3);
    EXPECT_EQ(effect.transform().parent(), &tabs[2]->transform());
    EXPECT_EQ(effect.transform().localPosition(), engine::Vector3::zero);

    // The height is forced to 30 so that a replay is visible; otherwise the tab would already be
    // at 80 and the check would prove nothing.
    tabs[2]->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 30});
    Click({150, 0});
    Wait(0.3);
    EXPECT_NEAR(Height(tabs[2]), 80, 1e-3) << "a re-click replays the selected tween";

    // Both -1 and 3 lie outside the three tabs and must leave the selection at 2; 0 is then
    // accepted. The rows run in order on the same control, so each starts from the previous
    // selection.
    struct Case {
        int index;
        int selected;
    } cases[] = {{2, 2}, {-1, 2}, {3, 2}, {0, 0}};
    for (const Case& c : cases) {
        ctrl.SetCurrentIndex(c.index);
        EXPECT_EQ(ctrl.curSelectIndex, c.selected) << c.index;
    }
    Wait(0.3);
    // Setting the index from code plays the same two tweens as a click; only the highlight is left
    // where it was.
    EXPECT_NEAR(Height(tabs[0]), 80, 1e-3);
    EXPECT_NEAR(Height(tabs[2]), 60, 1e-3);
    EXPECT_EQ(effect.transform().parent(), &tabs[2]->transform()) << "SetCurrentIndex leaves the effect";
}

TEST_F(TabsAndProgressTest, TabListShowsOneSelectedObjectAndSurvivesAnInvalidStart) {
    auto tabs = Tabs();
    std::vector<engine::SceneObject*> selected;
    for (int i = 0; i < 3; ++i) selected.push_back(&world->CreateObject("sel" + std::to_string(i)));
    engine::SceneObject& host = world->CreateObject("tabList", Layer("MidLayer")->object());
    host.SetActive(false);
    auto& ctrl = host.AddComponent<OrvTabListCtrl>();
    for (auto* t : tabs) ctrl.tabBtnList.emplace_back(t->GetComponent<engine::Button>());
    for (auto* s : selected) ctrl.selectTabList.emplace_back(s);
    // No tab is selected at the start, so the first click has no previous object to hide.
    ctrl.initSelectIndex = -1;
    host.SetActive(true);
    // Waking the control has to switch all three objects off, as none of them is the initial
    // selection.
    for (auto* s : selected) EXPECT_FALSE(s->activeSelf());
    Click({0, 0});
    EXPECT_TRUE(selected[1]->activeSelf()) << "the invalid previous index is skipped";
    Click({150, 0});
    EXPECT_FALSE(selected[1]->activeSelf());
    EXPECT_TRUE(selected[2]->activeSelf());

    // Leaves two objects for three buttons. The click on tab 0 makes tab 2 a real change again,
    // and selecting tab 2 must then log an error instead of reading past the end of the list.
    ctrl.selectTabList.pop_back();
    Click({-150, 0});
    Click({150, 0});
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no selected object for tab 2"));
}

TEST_F(TabsAndProgressTest, SwitchPageBringsTheClickedPageToTheFront) {
    engine::SceneObject& pages = Element<engine::RaycastOnlyGraphic>("pages", {1, 1}, {0, 400});
    std::vector<engine::SceneObject*> page;
    for (const char* name : {"A", "B", "C"}) {
        engine::SceneObject& p = Element(name, {100, 100}, {0, 0}, &pages);
        p.AddComponent<engine::Button>();
        page.push_back(&p);
    }
    // The three pages lie on top of each other, so B is moved aside to be clicked alone. With the
    // parent at (0, 400) its centre is at canvas (300, 400).
    page[1]->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 0});
    auto& sw = pages.AddComponent<OrvSwichPage>();
    for (auto* p : page) sw.PageButtonTab.emplace_back(p->GetComponent<engine::Button>());
    // The component was added to an active object, before the list was filled, so Awake is run
    // here to hook up the buttons.
    sw.Awake();
    Click({300, 400});
    std::string order;
    for (int i = 0; i < pages.transform().childCount(); ++i) order += pages.transform().GetChild(i).object().name();
    // The last child is drawn in front, so B comes last. Moving only B would give "ACB"; the
    // expected order also puts C before A.
    EXPECT_EQ(order, "CAB");
}

TEST_F(TabsAndProgressTest, ProgressTable) {
    engine::SceneObject& bar = Element("progress", {200, 20});
    auto& progress = bar.AddComponent<OrvProgressBar>();
    EXPECT_EQ(progress.GetValue(), 0.0f) << "without a foreground";
    // With no foreground set, this call must simply be harmless; the value isn't read back.
    progress.SetValue(0.5f);
    progress.forground = bar.GetComponent<engine::Image>();
    // The result is kept within 0 to 1: 150 of 100 gives 1 and -3 gives 0. A maximum of 0 has its
    // own rows, where a positive value counts as full and zero or a negative one as empty.
    struct Case {
        int value, max;
        float fill;
    } ints[] = {{150, 100, 1}, {-3, 100, 0}, {50, 100, 0.5f}, {5, 0, 1}, {0, 0, 0}, {-5, 0, 0}};
    for (const Case& c : ints) {
        progress.SetValue(c.value, c.max);
        EXPECT_FLOAT_EQ(progress.GetValue(), c.fill) << c.value << "/" << c.max;
    }
    // The overload with one float takes the fraction itself and is held to the same range.
    progress.SetValue(1.5f);
    EXPECT_FLOAT_EQ(progress.GetValue(), 1.0f);
    progress.SetValue(-0.2f);
    EXPECT_FLOAT_EQ(progress.GetValue(), 0.0f);
}

TEST_F(TabsAndProgressTest, CountdownShowsTheSecondsAndCompletesOncePerRun) {
    engine::SceneObject& label = Element<engine::Text>("countdown", {100, 40});
    engine::SceneObject& circle = Element("circle", {100, 100});
    // Inactive while circleImg is set, so the component wakes with its circle in place.
    label.SetActive(false);
    auto& countdown = label.AddComponent<OrvImageCountDown>();
    countdown.circleImg = circle.GetComponent<engine::Image>();
    label.SetActive(true);
    auto* text = label.GetComponent<engine::Text>();
    int done = 0;
    countdown.CountDown([&] { ++done; }, 3);
    Frames(1);
    EXPECT_EQ(text->text(), "3");
    EXPECT_FLOAT_EQ(circle.GetComponent<engine::Image>()->fillAmount(), 1.0f);
    Wait(1);
    EXPECT_EQ(text->text(), "2");
    // The circle shows the remaining share: after one of three seconds, 2/3.
    EXPECT_NEAR(circle.GetComponent<engine::Image>()->fillAmount(), 2.0f / 3, 1e-5);
    Wait(1);
    EXPECT_EQ(text->text(), "1");
    Wait(1);
    EXPECT_EQ(done, 1);
    // A further full period shows that the finished run doesn't start again or call back twice.
    Wait(3);
    EXPECT_EQ(done, 1);

    countdown.CountDown([&] { ++done; }, 3);  // no stop in between: the count carries over
    // The earlier run's count is already at its end, so the new callback fires on the first tick,
    // not after three seconds. The long wait shows that it fires only once.
    Wait(6);
    EXPECT_EQ(done, 2) << "calls back on its first tick, once";

    // Stopping clears the carried-over count, so the next run takes its full three seconds and is
    // still pending when the component is destroyed at 1.5 s. The callback must then never come,
    // and done stays at 2.
    countdown.CountDownStop();
    countdown.CountDown([&] { ++done; }, 3);
    Wait(1.5);
    engine::DestroyImmediate(&countdown);
    Wait(4);
    EXPECT_EQ(done, 2);
}

TEST_F(TabsAndProgressTest, LoopShowFrameTable) {
    engine::SceneObject& host = Element("loopShow", {10, 10});
    auto& loop = host.AddComponent<OrvObjLoopShow>();
    std::vector<engine::SceneObject*> dots;
    for (int i = 0; i < 4; ++i) {
        dots.push_back(&world->CreateObject("dot" + std::to_string(i), host));
        loop.objTab.emplace_back(dots.back());
    }
    // Counts the active dots; the widget shows them cumulatively, so the count tells how far the
    // loop has got.
    auto shown = [&] {
        int n = 0;
        for (auto* d : dots) n += d->activeSelf() ? 1 : 0;
        return n;
    };
    loop.StartPlayImg();
    EXPECT_EQ(shown(), 1);
    // Starting from one dot, every 15 frames adds one; after all four it wraps to a single dot and
    // goes on.
    const int expected[] = {2, 3, 4, 1, 2};
    for (int e : expected) {
        Frames(15);
        EXPECT_EQ(shown(), e);
    }
    loop.StopPlayImg();
    // Stopping doesn't freeze the current picture: all four dots are shown again.
    EXPECT_EQ(shown(), 4);
    loop.loopTimes = 0;
    loop.StartPlayImg();
    // With one frame per step, a single frame is enough to go from one dot to two. Taken
    // literally, zero would leave no valid step length.
    Frames(1);
    EXPECT_EQ(shown(), 2) << "loopTimes below 1 counts as 1";
}

TEST_F(TabsAndProgressTest, RingZoneTable) {
    // The width is split evenly, so 20 allows 10 degrees either side, and the distance is taken
    // across the wrap at 180. For 175, an angle of -178 is the same as 182, 7 away and inside; 160
    // is 15 away and outside.
    struct Case {
        float dest, width, a;
        bool inside;
    } cases[] = {
        {175, 20, 170, true}, {175, 20, -178, true}, {175, 20, 160, false},
        {-175, 20, 178, true}, {-175, 20, -170, true}, {0, 20, 9, true}, {0, 20, 11, false},
    };
    // InZone takes the tested angle first, then the zone's centre and width, unlike the order of
    // the table's fields.
    for (const Case& c : cases) EXPECT_EQ(OrvRingMarker::InZone(c.a, c.dest, c.width), c.inside) << c.dest << " " << c.a;
}

TEST_F(TabsAndProgressTest, RingMarkerTurnsTowardsThePointerAndColoursIt) {
    engine::SceneObject& ring = Element("ring", {300, 300});
    engine::SceneObject& marker = Element("marker", {40, 20}, {0, 100}, &ring);
    world->CreateObject("Handle", marker);
    engine::SceneObject& activer = Element("activer", {10, 10}, {}, &ring);
    engine::SceneObject& ringer = Element("ringer", {300, 300}, {}, &ring);
    auto& rm = ring.AddComponent<OrvRingMarker>();
    rm.marker = &marker.transform();
    rm.activer = &activer.transform();
    rm.ringer = &ringer.transform();
    // The three references must be set before this call, which also looks up the marker's "Handle"
    // child.
    rm.Init();
    // The marker is 40 wide at 100 from the centre, so it spans twice the angle of 20 over 100,
    // about 22.6 degrees.
    EXPECT_NEAR(rm.m_markerAngle, 2 * std::atan(20.0f / 100.0f) * 180 / 3.14159265f, 1e-3);
    EXPECT_TRUE(rm.handle3d);
    Wait(2.5);
    float z = ringer.transform().localEulerAngles().z;
    // 2.5 s at 30 degrees a second is 75 in the negative direction, which reads as 285.
    EXPECT_NEAR(z, 360 - 75, 1e-2) << "the ring turns 30 degrees a second, incrementally";

    // A copy of the world's generator in its present state, made just before StartRun so that both
    // draw the same numbers. The draws below must keep StartRun's order, the sign first and then
    // the size; any draw added in between breaks the match.
    engine::Random same(world->random());
    const int sign = same.Value() > 0.5f ? 1 : -1;
    // The turn is between half and all of 90, rounded up: a factor of 0.75 gives 67.5 and so 68
    // degrees, to either side.
    const int expected = sign * static_cast<int>(std::ceil(90 * same.Range(0.5f, 1.0f)));
    rm.StartRun(90);
    Wait(0.5);
    const float dest = activer.transform().localEulerAngles().z;
    EXPECT_NEAR(dest > 180 ? dest - 360 : dest, static_cast<float>(expected), 1e-2);
    EXPECT_TRUE(rm.m_canStartMarker);
    // The marker starts at angle 0, so the sign of the pointer's angle is also the direction
    // towards it.
    EXPECT_EQ(rm.nagtive, expected > 0 ? 1 : -1);
    bool sawRed = false, sawGreen = false;
    // The colours change as the run goes on, so every frame is sampled and each colour only has to
    // appear once.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const engine::Color c = activer.GetComponent<engine::Image>()->color();
        sawRed |= c == engine::Color(1, 0, 0, 1);
        sawGreen |= c == engine::Color(0, 1, 0, 1);
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawGreen);
}

// The direction is that of the shorter way from marker to pointer: 10 to 40 gives 1, and 170 to
// -170 is 20 degrees forward across the wrap, also 1. Equal angles and an exact half turn both
// give -1. Only marker and activer are set, since choosing a direction needs nothing else.
TEST_F(TabsAndProgressTest, RingDirectionTable) {
    engine::SceneObject& ring = Element("ring", {300, 300});
    engine::SceneObject& marker = Element("marker", {40, 20}, {0, 100}, &ring);
    engine::SceneObject& activer = Element("activer", {10, 10}, {}, &ring);
    auto& rm = ring.AddComponent<OrvRingMarker>();
    rm.marker = &marker.transform();
    rm.activer = &activer.transform();
    struct Case {
        float markerZ, pointerZ;
        int direction;
    } cases[] = {{10, 40, 1}, {40, 10, -1}, {0, 0, -1}, {0, 180, -1}, {170, -170, 1}};
    for (const Case& c : cases) {
        marker.transform().SetLocalEulerAngles({0, 0, c.markerZ});
        activer.transform().SetLocalEulerAngles({0, 0, c.pointerZ});
        rm.speed = 0;
        rm.StartRun(0);  // a turn of ceil(0) degrees, then the direction is chosen
        // The direction is chosen only after the turn, so the wait has to outlast it even when the
        // turn is zero degrees.
        Wait(0.6);
        EXPECT_EQ(rm.nagtive, c.direction) << c.markerZ << " -> " << c.pointerZ;
    }
}

}  // namespace

namespace {

// Content refers to these methods by name, as the gallery's typewriter event does with a
// component, so they have to be found in the type registry and return nothing. A renamed or
// unregistered method fails here.
TEST_F(TabsAndProgressTest, ContentWiresTheVoidMethodsOfTheLoopShowAndTheFrameImage) {
    const engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::SceneObject& host = Element("loopShow", {10, 10});
    auto& loop = host.AddComponent<OrvObjLoopShow>();
    const engine::TypeInfo* loopType = types.Find("OrvObjLoopShow");
    ASSERT_NE(loopType, nullptr);
    ASSERT_NE(loopType->FindMethod("StartPlayImg"), nullptr);
    // Called through the registry on a loop show without any objects, which must still switch
    // isStart on.
    loopType->FindMethod("StartPlayImg")->CallVoid(loop);
    EXPECT_TRUE(loop.isStart);
    loopType->FindMethod("StopPlayImg")->CallVoid(loop);
    EXPECT_FALSE(loop.isStart);
    const engine::TypeInfo* frameType = types.Find("OrvFrameImg");
    ASSERT_NE(frameType, nullptr);
    // No frame image is created: only the registration and the void signature are checked, not
    // what the methods do.
    for (const char* name : {"SetUp", "Play", "Pause", "Stop"}) {
        const engine::MethodInfo* method = frameType->FindMethod(name);
        ASSERT_NE(method, nullptr) << name;
        EXPECT_TRUE((method->Is<void>())) << name;
    }
}

}  // namespace
