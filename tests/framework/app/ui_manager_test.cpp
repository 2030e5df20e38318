/*
 * Runs Game::UIManager on windows built in code and checks sorting orders, the pop-up stack, the
 * cache, masks, effects and the scene camera. A test hands a UIInfo record to ShowUI, which
 * creates the view class named by the record; the view's constructor builds the objects and its
 * Start binds a mediator. The mediator notes what it hears in the map behind seen(), which the
 * tests read through Of(). That map outlives a single test, so the fixture's constructor clears
 * it, and it registers the view classes before a test can show them.
 */
#include "framework/app/ui_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/layers.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"
#include "framework/app/app_facade.h"
#include "framework/app/game_mediator.h"
#include "framework/app/orv_ui_strench.h"
#include "framework/app/ui.h"
#include "framework/app/window_binding.h"
#include "ui_fixture.h"

namespace {

using engine::LogLevel;
using Game::EnumMaskStatus;
using Game::UIInfo;
using Record = std::shared_ptr<UIInfo>;

// What each panel's mediator saw, by mediator name.
struct Seen {
    // Grows on a first show and again when the window is uncovered, so 2 means shown once and
    // returned to once.
    int focus = 0;
    int close = 0;
    // True from the mediator's InitData until its OnRemove, so it tells whether the mediator is
    // still bound.
    bool registered = false;
};
// Built on first use and shared by the mediators and tests of the whole binary. It stays readable
// after a window and its mediator are gone, which is when most tests look at it.
std::map<std::string, Seen>& seen() {
    static std::map<std::string, Seen> all;
    return all;
}

// Writes to seen() under its own name instead of keeping counters in itself, because the tests ask
// for them after the mediator has been removed. The window reference travels to the base class
// inside a std::any.
class PanelMediator : public Game::GameMediator {
  public:
    PanelMediator(std::string name, engine::Ref<engine::SceneObject> window)
        : GameMediator(std::move(name), std::any(std::move(window))) {}
    void InitData() override { seen()[MediatorName()].registered = true; }
    void WinFocus() override { ++seen()[MediatorName()].focus; }
    void WinClose() override { ++seen()[MediatorName()].close; }
    void OnRemove() override { seen()[MediatorName()].registered = false; }
};

// A window built in code: a rectangle with a "btn_close" button, and a mediator named after the class.
template <int N>
class Panel : public Lum::GameView {
  public:
    // One text names the window object, the mediator and the key into seen(), so Panel<2> is
    // "Panel2" in all three places. The type registry holds it with "Game." in front.
    static std::string Name() { return "Panel" + std::to_string(N); }
    Panel() {
        engine::SceneObject& obj = engine::World::Current().CreateObject(Name());
        obj.AddComponent<engine::RectTransform>().SetSizeDelta({300, 200});
        // The button is a child of the window and must exist once the constructor ends, because
        // the close button is looked for while the window is being shown.
        engine::SceneObject& close = engine::World::Current().CreateObject("btn_close", obj);
        close.AddComponent<engine::RectTransform>();
        close.AddComponent<engine::Button>();
        vb = &Lum::ViewBinder::Create(obj);
        gameObject = obj;
    }
    void Start() override {
        // Relies on gameObject, which the constructor has set. The name given here is the one
        // AppFacade::HasMediator is asked for.
        Lum::BindWindowMediator(*this, std::make_shared<PanelMediator>(Name(), gameObject));
    }
};

// A view class whose template is missing.
class BrokenView : public Lum::GameView {
  public:
    // Create gives null when the bundle has no such window. vb then stays as the base class left
    // it, and the manager receives a view without a window.
    BrokenView() {
        if (Lum::ViewBinder* binder = Lum::ViewBinder::Create("Toast", "noSuchWindow")) vb = binder;
    }
};

class UIManagerTest : public UIFixture {
  protected:
    UIManagerTest() {
        // Counts from an earlier test would otherwise add to this one's, since the map is static
        // and the panel names repeat.
        seen().clear();
        auto& types = engine::TypeRegistry::Global();
        // N is a template argument, so each panel number needs its own registration. Make() can
        // build records for 1 to 3 only; a higher number would name a class the registry does not
        // know.
        types.Class<Panel<1>>("Game.Panel1").Base<Lum::GameView>();
        types.Class<Panel<2>>("Game.Panel2").Base<Lum::GameView>();
        types.Class<Panel<3>>("Game.Panel3").Base<Lum::GameView>();
        types.Class<BrokenView>("Game.BrokenView").Base<Lum::GameView>();
    }

    // Builds a new record on each call, and records are compared by pointer, so two calls with the
    // same n give two different windows to the manager. The bundle and asset names are not read by
    // Panel, which builds its objects itself.
    static Record Make(int n, std::shared_ptr<UIViewInfo> info, EnumMaskStatus mask = EnumMaskStatus::kNone,
                       bool fullScreen = false) {
        return std::make_shared<UIInfo>("Panels", "panel" + std::to_string(n),
                                        Game::ViewClass::Of("Game.Panel" + std::to_string(n)),
                                        std::move(info), fullScreen, false, mask);
    }
    // For behaviours that the presets do not offer, such as Stack together with Hide: the presets
    // that hide on close are all Replace ones.
    static std::shared_ptr<UIViewInfo> Behaviour(UILayer layer, UIAddMode add, UICloseMode close) {
        return std::make_shared<UIViewInfo>(UIViewType::Window, layer, add, close);
    }
    // Indexing the map adds a zeroed entry for a panel that was never shown, so asking about one
    // reads as no calls and not registered.
    static Seen& Of(int n) { return seen()["Panel" + std::to_string(n)]; }
};

// The low layer starts at -1000 and a window takes the last order plus 50: -950, then -900. A mask
// sits one below its own window, at -951 and -901, so the second mask still covers the first
// window.
TEST_F(UIManagerTest, LowLayerWindowsAndTheirMasksSortFromTheBase) {
    ASSERT_TRUE(uiRoot);
    ASSERT_TRUE(ui().MaskSprite());
    EXPECT_EQ(ui().MaskSprite()->name(), "alpha");
    const Record first = Make(1, UI::s_bg, EnumMaskStatus::kOnlyShow);
    const Record second = Make(2, UI::s_bg, EnumMaskStatus::kOnlyShow);
    ui().ShowUI(first);
    ui().ShowUI(second);
    EXPECT_EQ(OrderOf(first->uiObj), -950);
    EXPECT_EQ(OrderOf(first->maskObj), -951);
    EXPECT_EQ(OrderOf(second->uiObj), -900);
    EXPECT_EQ(OrderOf(second->maskObj), -901);

    // Window and mask are siblings under the layer, so only their orders decide which is in front.
    engine::Transform* low = Layer("LowLayer");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(first->uiObj->transform().parent(), low);
    EXPECT_EQ(first->uiObj->transform().localScale(), engine::Vector3(1, 1, 1));
    const engine::SceneObject& mask = *first->maskObj;
    EXPECT_EQ(mask.name(), "Panel1Mask");
    EXPECT_EQ(mask.layer(), engine::Layers::Number("UI"));
    EXPECT_EQ(mask.transform().parent(), low);
    EXPECT_NE(mask.GetComponent<OrvUIStrench>(), nullptr);
    const auto* image = mask.GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), ui().MaskSprite().Get());
    EXPECT_EQ(image->color(), engine::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(mask.GetComponent<engine::Button>(), nullptr);  // kOnlyShow does not react
    const auto* rect = mask.GetComponent<engine::RectTransform>();
    // The mask is centred by its anchors and pivot and takes the screen size as its sizeDelta, so
    // it covers the screen without being stretched by its anchors.
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height())));
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(ui().GetLastView(0), second);
    EXPECT_EQ(ui().GetUI(*first), first);
    // Layer 3 has had no window, and the answer is then null rather than an error.
    EXPECT_EQ(ui().GetLastView(3), nullptr);

    // Removing the newest window frees its order and its mask's: the next window takes -900 again.
    ui().OnWindowClose(second);
    // A reference reads as false once its object is destroyed, so these two lines show that the
    // window and its mask are both gone.
    EXPECT_FALSE(second->uiObj);
    EXPECT_FALSE(second->maskObj);
    const Record third = Make(3, UI::s_bg, EnumMaskStatus::kOnlyShow);
    ui().ShowUI(third);
    EXPECT_EQ(OrderOf(third->uiObj), -900);
}

// Both windows are in the high layer, whose base is 1000, so they take 1050 and 1100. Closing the
// second shows the first again from the cache: it gets the focus a second time but keeps 1050.
TEST_F(UIManagerTest, ClosingTheTopStackWindowReShowsTheOneBelowWithoutANewOrder) {
    const Record a = Make(1, UI::s_popWin);
    const Record b = Make(2, UI::s_popWin);
    ui().ShowUI(a);
    ui().ShowUI(b);
    EXPECT_EQ(OrderOf(a->uiObj), 1050);
    EXPECT_EQ(OrderOf(b->uiObj), 1100);
    ASSERT_EQ(ui().StackUI().size(), 2u);
    // Still 1 after the second window opened: being covered does not count as a focus.
    EXPECT_EQ(Of(1).focus, 1);

    ui().OnWindowClose(b);
    EXPECT_FALSE(b->uiObj);
    EXPECT_FALSE(Of(2).registered);
    EXPECT_EQ(Of(2).close, 2);  // once by the close, once by the removal
    // The vectors compare shared pointers, so the stack must hold this very record and not an
    // equal one.
    EXPECT_EQ(ui().StackUI(), std::vector<Record>{a});
    EXPECT_EQ(Of(1).focus, 2);
    EXPECT_EQ(OrderOf(a->uiObj), 1050);
    EXPECT_TRUE(console().Contains(LogLevel::Warning, "Load page from cache: Game.Panel1"));
}

// The last argument of ShowUI asks for a new order even though the window exists. The layer's last
// order is still 1050 at that moment, so the window moves to 1100.
TEST_F(UIManagerTest, ShowingACachedWindowAgainReusesItsObject) {
    const Record a = Make(1, UI::s_popWin);
    bool called = false;
    ui().ShowUI(a);
    const engine::Ref<engine::SceneObject> first = a->uiObj;
    // Switched off by hand, so that the check below proves the second show turns the object on
    // again.
    a->uiObj->SetActive(false);
    ui().ShowUI(
        a, [&](engine::SceneObject& win) { called = &win == first.Get(); }, {}, true);
    // Exactly one such line: the first show built the window, and only the second took it from the
    // cache.
    EXPECT_EQ(console().Count(LogLevel::Warning, "Load page from cache: Game.Panel1"), 1u);
    EXPECT_TRUE(called);
    EXPECT_EQ(a->uiObj, first);
    EXPECT_TRUE(a->uiObj->activeSelf());
    EXPECT_EQ(OrderOf(a->uiObj), 1100);  // needOrder: a new order
    EXPECT_EQ(a->gameView->m_sortingOrder, 1100);
    // Showing the record again must neither push it twice nor leave a second object in the layer.
    // The record has no mask, so one child is the window alone.
    EXPECT_EQ(ui().StackUI().size(), 1u);
    EXPECT_EQ(Layer("HighLayer")->childCount(), 1);
}

// With the Hide close mode, OnWindowClose switches the window and its mask off instead of
// destroying them. It still calls WinClose once, takes the record off the stack and gives the
// focus back to the window below.
TEST_F(UIManagerTest, HideKeepsTheWindowCachedAndStepsTheStack) {
    const Record below = Make(1, UI::s_popWin);
    const Record hidden = Make(2, Behaviour(UILayer::HighLayer, UIAddMode::Stack, UICloseMode::Hide),
                               EnumMaskStatus::kOnlyShow);
    ui().ShowUI(below);
    ui().ShowUI(hidden);
    ui().OnWindowClose(hidden);
    ASSERT_TRUE(hidden->uiObj);
    EXPECT_FALSE(hidden->uiObj->activeSelf());
    EXPECT_FALSE(hidden->maskObj->activeSelf());
    EXPECT_EQ(ui().GetUI(*hidden), hidden);
    // One call here against two for a destroyed window, because the mediator is not removed.
    EXPECT_EQ(Of(2).close, 1);
    EXPECT_EQ(Of(1).focus, 2);
    EXPECT_EQ(ui().StackUI(), std::vector<Record>{below});

    // HideUI: no stack step and no callbacks.
    ui().HideUI(below);
    EXPECT_FALSE(below->uiObj->activeSelf());
    EXPECT_EQ(Of(1).close, 0);
    EXPECT_EQ(ui().StackUI(), std::vector<Record>{below});
}

// The linked window is shown before the window that lists it, so it takes 50 and its owner takes
// 100. Closing and hiding the owner both destroy the linked window; only the owner's own fate
// differs.
TEST_F(UIManagerTest, LinkedWindowsOpenFirstAndGoWithTheirWindow) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "HideUI" : "OnWindowClose");
        const Record linked = Make(2, UI::s_popWinMid);
        linked->IsCommon = true;  // never on the pop-up stack
        const Record main =
            std::make_shared<UIInfo>("Panels", "panel1", Game::ViewClass::Of("Game.Panel1"), UI::s_popWinMid,
                                     false, false, EnumMaskStatus::kNone, std::vector<Record>{linked});
        ui().ShowUI(main);
        ASSERT_TRUE(linked->uiObj);
        // The second pass expects the same numbers, so the first one must have given both orders
        // back.
        EXPECT_EQ(OrderOf(linked->uiObj), 50);
        EXPECT_EQ(OrderOf(main->uiObj), 100);
        if (hide)
            ui().HideUI(main);
        else
            ui().OnWindowClose(main);
        EXPECT_FALSE(linked->uiObj);
        // Hiding leaves the owner's object alive, while closing destroys it.
        EXPECT_EQ(main->uiObj.Get() != nullptr, hide);
        if (hide) {
            EXPECT_FALSE(main->uiObj->activeSelf());
        }
        ui().CloseAll();
        ui().RemoveViewFromLayer(main);
    }
}

// A window with the Replace mode removes the layer's last window completely: object, mask,
// mediator, cache entry and place in the layer list.
TEST_F(UIManagerTest, AReplaceWindowEvictsTheLayersLastWindow) {
    const Record old = Make(1, UI::s_fullWindow, EnumMaskStatus::kOnlyShow);
    const Record replacing = Make(2, UI::s_fullWindow);
    ui().ShowUI(old);
    // Copies are taken because the record's own references may change; a copy turns false when the
    // object it points to is destroyed.
    const engine::Ref<engine::SceneObject> oldObject = old->uiObj;
    const engine::Ref<engine::SceneObject> oldMask = old->maskObj;
    ASSERT_TRUE(Game::AppFacade::Instance().HasMediator("Panel1"));
    ui().ShowUI(replacing);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldMask);
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator("Panel1"));
    EXPECT_EQ(ui().GetUI(*old), nullptr);
    ASSERT_NE(ui().LayerList(1), nullptr);
    EXPECT_EQ(*ui().LayerList(1), std::vector<Record>{replacing});
    // The old window held 50 while the new one was being ordered, so the new one got 50 + 50 = 100
    // and keeps it.
    EXPECT_EQ(OrderOf(replacing->uiObj), 100);  // taken before the eviction freed 50
}

// The camera goes off with the first full-screen window and returns only when the count is back at
// 0. With two open, closing one leaves the camera off.
TEST_F(UIManagerTest, FullScreenWindowsSwitchTheSceneCameraOff) {
    const Record full = Make(1, UI::s_popFullWin, EnumMaskStatus::kNone, true);
    const Record other = Make(2, UI::s_popFullWin, EnumMaskStatus::kNone, true);
    ui().ShowUI(full);
    EXPECT_FALSE(sceneCamera->enabled());
    ui().ShowUI(other);
    EXPECT_EQ(ui().FullScreenCount(), 2);
    ui().OnWindowClose(other);
    EXPECT_FALSE(sceneCamera->enabled());
    ui().OnWindowClose(full);
    EXPECT_EQ(ui().FullScreenCount(), 0);
    EXPECT_TRUE(sceneCamera->enabled());
    EXPECT_EQ(engine::Camera::main(), sceneCamera.Get());
}

// A mask can close its window or not, and can be drawn or not, independently. An undrawn one
// carries a RaycastOnlyGraphic in place of an Image, so it still receives touches.
struct TouchCase {
    EnumMaskStatus mask;
    bool closes;
    bool visible;
};

TEST_F(UIManagerTest, TouchCloseMasksCloseTheirWindow) {
    const TouchCase cases[] = {
        {EnumMaskStatus::kTouchClose, true, true},
        {EnumMaskStatus::kTouchCloseAlpha, true, false},
        {EnumMaskStatus::kOnlyShow, false, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mask));
        const Record record = Make(1, UI::s_popWin, c.mask);
        ui().ShowUI(record);
        ASSERT_TRUE(record->maskObj);
        // The click below may destroy the mask along with the window, so this reference is not
        // used after it; the checks that follow go through the record.
        engine::SceneObject& mask = *record->maskObj;
        EXPECT_EQ(mask.GetComponent<engine::Image>() != nullptr, c.visible);
        EXPECT_EQ(mask.GetComponent<engine::RaycastOnlyGraphic>() != nullptr, !c.visible);
        // A kOnlyShow mask has no button, so that case goes on without a click.
        if (auto* button = mask.GetComponent<engine::Button>()) button->SimulateClick();
        EXPECT_EQ(!record->uiObj, c.closes);
        // Only a window that its mask did not close is still here and has to be closed directly.
        if (record->uiObj) ui().OnWindowClose(record);
        EXPECT_FALSE(record->uiObj);
    }
}

TEST_F(UIManagerTest, TheWindowsCloseButtonClosesIt) {
    const Record record = Make(1, UI::s_popWin);
    ui().ShowUI(record);
    EXPECT_TRUE(console().Contains(LogLevel::Info, "find close button"));
    record->uiObj->transform().Find("btn_close")->object().GetComponent<engine::Button>()->SimulateClick();
    EXPECT_FALSE(record->uiObj);
    EXPECT_TRUE(ui().StackUI().empty());
}

// An effect takes an order in its window's layer like a window does: the window has 50, so the
// effect gets 100. That order must come back both when the effect's time ends and when the window
// closes first.
TEST_F(UIManagerTest, EffectsLiveTheirTimeOrGoWithTheWindow) {
    const Record record = Make(1, UI::s_popWinMid);
    ui().ShowUI(record);
    ui().AddEffect(record, "Toast", "ToastView", *record->uiObj, 2.0f, {5, 6, 0});
    ASSERT_EQ(ui().EffectCount(*record->uiObj), 1u);
    engine::Transform& parent = record->uiObj->transform();
    // The new effect is the last child of the window, after the close button.
    engine::Ref<engine::SceneObject> effect = &parent.GetChild(parent.childCount() - 1).object();
    EXPECT_EQ(effect->name(), "ToastView");
    EXPECT_EQ(OrderOf(effect), 100);
    EXPECT_FALSE(effect->GetComponent<CRendererOrder>()->isUI);
    EXPECT_EQ(effect->transform().localPosition(), engine::Vector3(5, 6, 0));
    Step(99, 0.02);  // 1.98 s
    EXPECT_TRUE(effect);
    // 101 steps of 0.02 s make 2.02 s, just past the 2 s the effect was given.
    Step(2, 0.02);
    EXPECT_FALSE(effect);
    EXPECT_EQ(ui().EffectCount(*record->uiObj), 0u);
    // The effect's 100 is free again, while the window keeps its 50.
    EXPECT_EQ(Lum::UIRoot2d::Instance()->GetSortingOrderList(1), (std::vector<int>{0, 50}));

    ui().AddEffect(record, "Toast", "ToastView", *record->uiObj, 2.0f);
    engine::Ref<engine::SceneObject> early = &parent.GetChild(parent.childCount() - 1).object();
    ui().OnWindowClose(record);
    // The effect is checked one frame after the close, not at once.
    Step();
    EXPECT_FALSE(early);
    EXPECT_EQ(Lum::UIRoot2d::Instance()->GetSortingOrderList(1), (std::vector<int>{0}));
    // 110 steps are 2.2 s, enough for the closed effect's 2 s timer to run out. It must then do
    // nothing and log no error.
    Step(110, 0.02);  // the timer finds its effect gone
    EXPECT_EQ(console().Count(LogLevel::Error), 0u);

    // With no effect object the call only logs and returns, even though the record's window is
    // already closed.
    ui().RemoveEffectManual(record, nullptr);
    EXPECT_TRUE(console().Contains(LogLevel::Info, "====returneffectmanularemove"));
}

// CloseAll empties the stack and the cache but handles each window by its own close mode: the
// popped one is destroyed, the hidden one is only switched off and stays in its layer list.
TEST_F(UIManagerTest, CloseAllOrphansAHiddenWindowInItsLayerList) {
    const Record hidden = Make(1, Behaviour(UILayer::MidLayer, UIAddMode::Stack, UICloseMode::Hide));
    const Record popped = Make(2, UI::s_popWinMid);
    ui().ShowUI(hidden);
    ui().ShowUI(popped);
    const engine::Ref<engine::SceneObject> hiddenObject = hidden->uiObj;
    ui().CloseAll();
    EXPECT_TRUE(ui().StackUI().empty());
    EXPECT_TRUE(ui().UICache().empty());
    EXPECT_FALSE(popped->uiObj);
    ASSERT_TRUE(hiddenObject);
    EXPECT_FALSE(hiddenObject->activeSelf());
    EXPECT_EQ(Of(1).focus, 1);  // nothing was re-shown

    ui().ShowUI(hidden);
    // The cache no longer knows the record, so showing it builds a second object while the first
    // stays alive. The record then stands in the layer list twice, once for each show.
    EXPECT_NE(hidden->uiObj, hiddenObject);
    EXPECT_TRUE(hiddenObject);
    EXPECT_EQ(*ui().LayerList(1), (std::vector<Record>{hidden, hidden}));
}

// Three ways to have no window are tried: no record, a view without a window, and a class that is
// not registered. In each case the callback is not run, and the stack keeps the window it had.
TEST_F(UIManagerTest, AMissingWindowIsRefusedWithoutTouchingTheStack) {
    int calls = 0;
    ui().ShowUI(nullptr, [&](engine::SceneObject&) { ++calls; });
    EXPECT_TRUE(Logged("ShowUI: no window record"));

    const Record below = Make(1, UI::s_popWin);
    ui().ShowUI(below);
    const Record broken =
        std::make_shared<UIInfo>("Toast", "noSuchWindow", Game::ViewClass::Of("Game.BrokenView"),
                                 UI::s_popWin, false, false, EnumMaskStatus::kOnlyShow);
    ui().ShowUI(
        broken, [&](engine::SceneObject&) { ++calls; }, {}, true);
    EXPECT_TRUE(Logged("ViewBinder.Create: no window noSuchWindow in Toast"));
    EXPECT_TRUE(Logged("ShowUI: Game.BrokenView gave no window"));
    EXPECT_EQ(ui().StackUI(), std::vector<Record>{below});
    EXPECT_EQ(ui().GetUI(*broken), nullptr);
    // The record asks for a mask, but none may be made for a window that never came.
    EXPECT_FALSE(broken->maskObj);
    EXPECT_EQ(calls, 0);

    const Record unknown =
        std::make_shared<UIInfo>("x", "y", Game::ViewClass::Of("Game.Unknown"), UI::s_popWin);
    ui().ShowUI(unknown, [&](engine::SceneObject&) { ++calls; });
    EXPECT_EQ(ui().StackUI(), std::vector<Record>{below});
    EXPECT_EQ(calls, 0);

    // The stack still works: closing the window below leaves it empty.
    ui().OnWindowClose(below);
    EXPECT_TRUE(ui().StackUI().empty());
}

// Works without a record or a view: the copy comes from the pool and is ordered in the highest
// layer, 2000 + 50. An asset the bundle lacks gives an empty reference.
TEST_F(UIManagerTest, LoadUIObjTakesPooledCopiesWithAnOrder) {
    engine::Ref<engine::SceneObject> a = ui().LoadUIObj(UILayer::HighestLayer, "Toast", "ToastView", true);
    ASSERT_TRUE(a);
    EXPECT_EQ(OrderOf(a), 2050);
    EXPECT_TRUE(a->GetComponent<CRendererOrder>()->isUI);
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 1);
    EXPECT_FALSE(ui().LoadUIObj(UILayer::HighestLayer, "Toast", "missing", true));

    engine::Transform& parent = *Layer("MidLayer");
    engine::SceneObject& layer = ui().CreateRootLayer(parent, 7);
    EXPECT_EQ(layer.name(), "Layer");
    EXPECT_EQ(layer.layer(), engine::Layers::Number("UI"));
    EXPECT_EQ(layer.GetComponent<engine::RectTransform>()->anchorMax(), engine::Vector2(1, 1));
}

class ItemView : public Lum::GameView {
  public:
    // Replaces the usual binding with a note of the object, so the test can see which one it was
    // called with.
    void BindSingleUI(engine::SceneObject& obj) override { bound = &obj; }
    engine::SceneObject* bound = nullptr;
};

TEST_F(UIManagerTest, AddItemComponentBindsANewViewToTheItem) {
    engine::SceneObject& item = world->CreateObject("item");
    auto view = ui().AddItemComponent<ItemView>(item);
    EXPECT_EQ(view->bound, &item);
    ASSERT_NE(item.GetComponent<Lum::ViewBinder>(), nullptr);
    // The binder on the item must return the same shared view that the caller received, not a
    // second one.
    EXPECT_EQ(item.GetComponent<Lum::ViewBinder>()->GetHotFixViewComponent<ItemView>(), view);
}

}  // namespace
