// The "widgetGallery" window of the "widgets" bundle, opened through the UI manager on the real UI root:
// every widget is there with its references resolved, and one real interaction per widget works.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "framework/app/game_view.h"
#include "framework/app/ui.h"
#include "framework/app/widgets/adjust_size.h"
#include "framework/app/widgets/game_button.h"
#include "framework/app/widgets/game_slider.h"
#include "framework/app/widgets/orv_audio.h"
#include "framework/app/widgets/orv_bg_img_button.h"
#include "framework/app/widgets/orv_color_button.h"
#include "framework/app/widgets/orv_double_click.h"
#include "framework/app/widgets/orv_dragable.h"
#include "framework/app/widgets/orv_dropable.h"
#include "framework/app/widgets/orv_dynamic_node_prog.h"
#include "framework/app/widgets/orv_frame_img.h"
#include "framework/app/widgets/orv_image_count_down.h"
#include "framework/app/widgets/orv_joystick.h"
#include "framework/app/widgets/orv_obj_loop_show.h"
#include "framework/app/widgets/orv_raw_img_ref_obj.h"
#include "framework/app/widgets/orv_ring_marker.h"
#include "framework/app/widgets/orv_scale_button.h"
#include "framework/app/widgets/orv_swich_page.h"
#include "framework/app/widgets/orv_tab_cr_like.h"
#include "framework/app/widgets/orv_tab_list_ctrl.h"
#include "framework/app/widgets/orv_text_change.h"
#include "framework/app/widgets/orv_typewriter_effect.h"
#include "framework/app/widgets/player_hud.h"
#include "widget_fixture.h"

namespace {

// Opens one window holding all the gallery's widgets through the UI manager and checks it in two
// passes: first that every component and reference is in place, then that each widget reacts to
// use. The view supplies the window, and the fixture registers it by name, shows it and looks up
// elements by their path under the window's root. The second pass is one ordered script on a
// single open window, so its steps share pointer state, selections and elapsed time.
class GalleryView : public Lum::GameView {
  public:
    // The bundle and window names are the same pair the fixture passes to UIInfo.
    GalleryView() { CreateWindow("Widgets", "widgetGallery"); }
};

// Each test gets a freshly opened window, since gtest builds a new fixture object per test. The
// lookups go through info, so they work only while the window's object exists.
class GalleryTest : public WidgetFixture {
  protected:
    GalleryTest() {
        // Registration has to come first: the UIInfo below refers to the view class only by this
        // name.
        engine::TypeRegistry::Global().Class<GalleryView>("Test.GalleryView").Base<Lum::GameView>();
        info = std::make_shared<Game::UIInfo>("Widgets", "widgetGallery", Game::ViewClass::Of("Test.GalleryView"),
                                              UI::s_popWin);
        ui().ShowUI(info);
        // Two frames let the opening finish before a test reads info->uiObj.
        Frames(2);
    }
    // Returns null both when the window didn't open and when the path names nothing, so a caller
    // can't tell the two apart. The tests therefore assert uiObj first.
    engine::SceneObject* At(const std::string& path) const {
        engine::Transform* t = info->uiObj ? info->uiObj->transform().Find(path) : nullptr;
        return t != nullptr ? &t->object() : nullptr;
    }
    template <typename C>
    C* Get(const std::string& path) const {
        // Null means either a missing element or an element without a component of type C.
        engine::SceneObject* o = At(path);
        return o != nullptr ? o->GetComponent<C>() : nullptr;
    }
    // The canvas point of an element's centre.
    engine::Vector2 CentreOf(const std::string& path) const {
        // World positions here are pixels from the corner, and (375, 667) is half of the 750 by
        // 1334 screen: an element at (515, 667) gives (140, 0). This holds at that screen size
        // only. The path must exist, as the result of At is used directly.
        const engine::Vector3 p = At(path)->transform().position();
        return {p.x - 375, p.y - 667};
    }
    // Kept for the whole test because every lookup reads the window's root from it.
    std::shared_ptr<Game::UIInfo> info;
};

TEST_F(GalleryTest, EveryWidgetIsThereWithItsReferencesResolved) {
    ASSERT_TRUE(info->uiObj) << "the window opened";
    // Checked before any interaction, so it covers only what loading and opening the window
    // logged.
    EXPECT_TRUE(console().Lines(engine::LogLevel::Error).empty());
    ASSERT_NE(Get<OrvAudio>("buttons/btnFeedback"), nullptr);
    EXPECT_TRUE(Get<OrvAudio>("buttons/btnFeedback")->defalut);
    EXPECT_TRUE(Get<OrvAudio>("buttons/btnFeedback")->btn);
    // The same button carries several components at once (sound, tint and scale), so these lines
    // also show that they can share one object.
    EXPECT_EQ(Get<OrvColorButton>("buttons/btnFeedback")->imgs.size(), 1u);
    EXPECT_NE(Get<OrvScaleButton>("buttons/btnFeedback"), nullptr);
    EXPECT_TRUE(Get<OrvBgImgButton>("buttons/btnSprites")->hoverSprite);
    EXPECT_NE(Get<OrvDoubleClick>("buttons/btnDouble"), nullptr);
    // These fields are references filled from the window's content; each converts to false if its
    // target wasn't found.
    EXPECT_TRUE(Get<GameSlider>("buttons/slider")->fillRect);
    EXPECT_TRUE(Get<GameSlider>("buttons/slider")->handleRect);
    EXPECT_TRUE(Get<OrvDragable>("drag/dragSource")->copyPrefab);
    EXPECT_TRUE(Get<OrvDragable>("drag/dragSource")->container);
    EXPECT_NE(Get<OrvDropable>("drag/dropSlot"), nullptr);
    EXPECT_TRUE(Get<OrvRawImgRefObj>("drag/preview")->bindObj);
    EXPECT_TRUE(Get<OrvJoystick>("stick/joystickBg/handle")->bg);
    EXPECT_EQ(Get<OrvTabCRLike>("tabs")->buttons.size(), 3u);
    // The middle tab is the starting selection, which is why the interaction test clicks tab 0:
    // that click is a real change.
    EXPECT_EQ(Get<OrvTabCRLike>("tabs")->curSelectIndex, 1);
    EXPECT_TRUE(Get<OrvTabCRLike>("tabs")->effect);
    EXPECT_EQ(Get<OrvTabListCtrl>("tabList")->selectTabList.size(), 3u);
    EXPECT_EQ(Get<OrvSwichPage>("pages")->PageButtonTab.size(), 3u);
    EXPECT_TRUE(Get<OrvImageCountDown>("countdown")->circleImg);
    EXPECT_TRUE(Get<OrvProgressBar>("progress")->forground);
    EXPECT_TRUE(Get<OrvDynamicNodeProg>("nodeProgress")->nodePrefab);
    EXPECT_TRUE(Get<OrvDynamicNodeProg>("nodeProgress")->handle);
    EXPECT_EQ(Get<OrvObjLoopShow>("loopShow")->objTab.size(), 4u);
    EXPECT_TRUE(Get<OrvRingMarker>("ring")->ringer);
    EXPECT_EQ(Get<OrvFrameImg>("frameImg")->sprites.size(), 4u);
    EXPECT_NE(Get<OrvTextChange>("countText"), nullptr);
    EXPECT_TRUE(Get<AdjustSize>("bubble")->child);
    // The size is asserted, not just expected, because the next line indexes the first listener.
    ASSERT_EQ(Get<OrvTypewriterEffect>("typewriter")->customEvt.listeners().size(), 1u);
    // The content links the typewriter's event to the loop show component itself, so the two
    // widgets are wired together without any code here.
    EXPECT_EQ(Get<OrvTypewriterEffect>("typewriter")->customEvt.listeners()[0].target.Get(), Get<OrvObjLoopShow>("loopShow"));
    // The HUD sits on the window's root object and not on a child, so it has no path.
    EXPECT_NE(info->uiObj->GetComponent<PlayerHud>(), nullptr);
    // The earlier size check would pass with empty slots, so each entry is tested as well.
    for (const auto& r : Get<OrvObjLoopShow>("loopShow")->objTab) EXPECT_TRUE(r);
}

// The steps depend on their order. The first leaves the button pressed and the second releases it;
// the typewriter step does nothing itself and relies on the time the earlier steps have used,
// above all the 3.1 s of the countdown.
TEST_F(GalleryTest, OneRealInteractionPerWidget) {
    ASSERT_TRUE(info->uiObj);
    // One row of the script: a label for the failure message, the action, and a check that is read
    // straight after it. Any waiting belongs in the action.
    struct Step {
        const char* widget;
        std::function<void()> act;
        std::function<bool()> observed;
    };
    // Counters rather than flags, so a callback that fires twice fails its "== 1" check.
    int doubles = 0;
    Get<OrvDoubleClick>("buttons/btnDouble")->onDoubleClick = [&] { ++doubles; };
    engine::SceneObject* dropped = nullptr;
    Get<OrvDropable>("drag/dropSlot")->dropHandler = [&](engine::SceneObject& o) { dropped = &o; };
    engine::Vector2 stickAxis;
    Get<OrvJoystick>("stick/joystickBg/handle")->OnJoyStickTouchMove.Add([&](engine::Vector2 v) { stickAxis = v; });
    int countdownDone = 0;
    int typed = 0;
    // Added next to the listener that comes with the content, which stays in place.
    Get<OrvTypewriterEffect>("typewriter")->customEvt.Add([&] { ++typed; });
    // The lambdas capture the locals above by reference and run only in the loop below. Some
    // expected values follow from rates: the ring turns 30 degrees in its one second, so it reads
    // 360 - 30 = 330, and 15 frames move the loop show one step, so dot1 is on and dot2 still off.
    const Step steps[] = {
        {"btnFeedback tints on press",
         [&] { MoveTo(CentreOf("buttons/btnFeedback")); Press(CentreOf("buttons/btnFeedback")); },
         [&] { return Get<engine::Image>("buttons/btnFeedback")->color() == Get<OrvColorButton>("buttons/btnFeedback")->pressColor; }},
        {"btnFeedback scales back after release", [&] { Release(); Wait(0.3); },
         [&] { return std::abs(At("buttons/btnFeedback")->transform().localScale().x - 1) < 1e-4; }},
        {"btnDouble double click",
         [&] { Click(CentreOf("buttons/btnDouble")); Click(CentreOf("buttons/btnDouble")); Wait(0.3); },
         [&] { return doubles == 1; }},
        {"slider press at its far end", [&] { Click(CentreOf("buttons/slider") + engine::Vector2(140, 0)); },
         [&] { return Get<GameSlider>("buttons/slider")->value() > 0.9f; }},
        {"drag a copy onto the slot",
         [&] {
             Press(CentreOf("drag/dragSource"));
             // A short move starts the drag while the pointer is still near the source; the next
             // one carries the copy to the slot.
             MoveTo(CentreOf("drag/dragSource") + engine::Vector2(40, 0));
             MoveTo(CentreOf("drag/dropSlot"));
             // The drop happens here, and the slot's handler receives the source element, not the
             // copy.
             Release();
         },
         [&] { return dropped == At("drag/dragSource"); }},
        {"joystick to the rim",
         [&] {
             Press(CentreOf("stick/joystickBg"));
             // 300 units is past the rim, so the reported axis is held at 1.
             MoveTo(CentreOf("stick/joystickBg") + engine::Vector2(300, 0));
             // Letting go raises the separate end event, so stickAxis keeps the value of the last
             // move for the check.
             Release();
         },
         [&] { return std::abs(stickAxis.x - 1) < 1e-4; }},
        {"tab 0 selected", [&] { Click(CentreOf("tabs/tab0")); Wait(0.3); },
         [&] { return std::abs(At("tabs/tab0")->GetComponent<engine::RectTransform>()->sizeDelta().y - 80) < 1e-3; }},
        {"tabList 2 shown", [&] { Click(CentreOf("tabList/tabBtn2")); },
         [&] { return At("tabList/selected2")->activeSelf() && !At("tabList/selected0")->activeSelf(); }},
        {"page A to the front", [&] { Click(CentreOf("pages/A") + engine::Vector2(-50, 0)); },
         [&] { return At("pages")->transform().GetChild(2).object().name() == "A"; }},
        {"countdown of 3 s",
         [&] { Get<OrvImageCountDown>("countdown")->CountDown([&] { ++countdownDone; }, 3); Wait(3.1); },
         [&] { return countdownDone == 1; }},
        {"typewriter wrote its line and raised its event (3 s at 6 a second)", [] {},
         [&] { return typed == 1 && Get<engine::Text>("typewriter")->text() == "Welcome 欢迎光临"; }},
        {"progress half", [&] { Get<OrvProgressBar>("progress")->SetValue(50, 100); },
         [&] { return Get<OrvProgressBar>("progress")->GetValue() == 0.5f; }},
        {"node progress nodes", [&] { Get<OrvDynamicNodeProg>("nodeProgress")->Init({0.25f, 0.75f}, false, nullptr); },
         [&] { return At("nodeProgress/fg")->transform().childCount() == 3; }},
        {"loop show steps", [&] { Get<OrvObjLoopShow>("loopShow")->StartPlayImg(); Frames(15); },
         [&] { return At("loopShow/dot1")->activeSelf() && !At("loopShow/dot2")->activeSelf(); }},
        {"ring turns", [&] { Get<OrvRingMarker>("ring")->Init(); Wait(1); },
         [&] { return std::abs(At("ring/ringer")->transform().localEulerAngles().z - 330) < 0.5f; }},
        {"frame image plays", [&] { Wait(0.07); },
         [&] { return Get<engine::Image>("frameImg")->sprite() != Get<OrvFrameImg>("frameImg")->sprites[0].Get(); }},
        {"count text", [&] { Get<OrvTextChange>("countText")->UpdateTextValue(0, 100, nullptr); Wait(0.5); },
         [&] { return Get<engine::Text>("countText")->text() == "100"; }},
        {"bubble sized to its label", [] {},
         [&] { return At("bubble")->GetComponent<engine::RectTransform>()->sizeDelta().x > 10; }},
    };
    // A failed check doesn't stop the loop, so one run reports every widget that misbehaves. A
    // later step can fail as a consequence of an earlier one, so start with the first failure.
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(step.observed()) << step.widget;
    }
}

}  // namespace
