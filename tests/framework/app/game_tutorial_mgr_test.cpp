/*
 * Drives GameTutorialMgr through whole frames of simulated input and checks when hints show, hide,
 * wait and count as finished. Item builds a hint, the test registers it with the manager, and
 * Frame sets a pointer snapshot and advances the world by half a second. A fake raycaster decides
 * whether the pointer is over UI by its x position. Finished keys go through Preferences, so they
 * can outlast one manager and be read by the next. Hints are registered as raw pointers; the
 * fixture keeps the ones from Item alive until the manager has been reset.
 */
#include "framework/app/game_tutorial_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "app_fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/core/scene_object.h"

namespace {

using engine::LogLevel;

class GameTutorialTest : public AppFixture {
  protected:
    GameTutorialTest() {
        // Preferences, input and the raycaster are process-wide, so they are reset here and again
        // in the destructor; a finished key left from one test would otherwise keep a hint hidden
        // in the next.
        engine::Preferences::Install(nullptr);
        engine::Input::Reset();
        world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        button = &world->CreateObject("Button");
        engine::EventSystem::SetRaycaster([this](const engine::Vector2& p) {
            std::vector<engine::RaycastResult> hits;
            // Positions with x below 100 count as being on the button. The default x of Frame,
            // 300, hits no UI.
            if (p.x < 100) hits.push_back({engine::Ref<engine::SceneObject>(button), nullptr, p, {}});
            return hits;
        });
    }
    ~GameTutorialTest() override {
        engine::EventSystem::SetRaycaster(nullptr);
        engine::Input::Reset();
        engine::Preferences::Install(nullptr);
        // Runs before the members are destroyed, so the manager is gone before the hints it points
        // to are freed.
        Lum::CoreTesting::ResetSingletonComponent<GameTutorialMgr>();
    }

    GameTutorialItem& Item(const std::string& key, ETutorialHideType hide = ETutorialHideType::MouseDown) {
        auto item = std::make_unique<GameTutorialItem>();
        item->_gameObject = world->CreateObject("Hint" + key);
        item->_tutorialType = key;
        item->_defHideType = hide;
        // The manager keeps the item's address. Heap allocation keeps that address valid when the
        // vector grows, and returned references with it.
        items.push_back(std::move(item));
        return *items.back();
    }
    GameTutorialMgr& mgr() { return *GameTutorialMgr::Instance(); }
    // One frame with the pointer at x, held or not.
    void Frame(bool held, float x = 300, double dt = 0.5) {
        engine::InputSnapshot s;
        s.mousePosition = {x, 300};
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        Step(1, dt);
    }
    bool Shown(GameTutorialItem& item) { return item.gameObject()->activeSelf(); }

    engine::SceneObject* button = nullptr;
    std::vector<std::unique_ptr<GameTutorialItem>> items;
};

TEST_F(GameTutorialTest, RegistrationRefusesBadAndDuplicateKeys) {
    GameTutorialItem& first = Item("Pick");
    GameTutorialItem& second = Item("Pick");
    // Switched on first, so the check below sees registration turn the hint off.
    first.gameObject()->SetActive(true);
    mgr().RegisterTutorial(&first);
    EXPECT_FALSE(Shown(first));  // registered hints start hidden
    mgr().RegisterTutorial(&second);
    EXPECT_TRUE(console().Contains(LogLevel::Error, "注册的引导项类型已存在！！！"));
    EXPECT_EQ(mgr().GetTutorial("Pick"), &first);
    mgr().UnregisterTutorial(&second);  // the refused duplicate takes nothing away
    EXPECT_EQ(mgr().GetTutorial("Pick"), &first);

    mgr().RegisterTutorial(nullptr);
    EXPECT_TRUE(console().Contains(LogLevel::Error, "注册的引导项不能为空！！！"));
    mgr().RegisterTutorial(&Item(""));
    mgr().RegisterTutorial(&Item("None"));
    // The four errors are the duplicate, the null pointer, the empty key and the key "None".
    EXPECT_EQ(console().Count(LogLevel::Error), 4u);
    EXPECT_FALSE(mgr().HasTutorial("None"));
    EXPECT_FALSE(mgr().HasTutorial(""));
    mgr().UnregisterTutorial(nullptr);
    EXPECT_TRUE(console().Contains(LogLevel::Error, "注销的引导项不能为空！！！"));

    mgr().ShowTutorial("Nope");
    EXPECT_TRUE(console().Contains(LogLevel::Warning, "显示的引导项不存在！！！"));
}

TEST_F(GameTutorialTest, WaitingMouseDownHintHidesOnTouchAndReturnsAfterTwoQuietSeconds) {
    GameTutorialItem& hint = Item("Drag");
    mgr().RegisterTutorial(&hint);
    mgr().ShowTutorial("Drag");
    // A frame with the pointer up comes first, so the next one is seen as the start of a touch.
    Frame(false);
    EXPECT_TRUE(Shown(hint));
    Frame(true);  // touch starts: hidden, waiting
    EXPECT_FALSE(Shown(hint));
    ASSERT_EQ(mgr().Waits().size(), 1u);
    Frame(true);
    Frame(true);
    Frame(true);  // held time does not count
    EXPECT_FLOAT_EQ(hint.WaitTime, 0);
    Frame(false);  // released: 0.5 s
    Frame(false);
    Frame(false);
    EXPECT_FALSE(Shown(hint));  // 1.5 s
    Frame(false);               // 2.0 s
    EXPECT_TRUE(Shown(hint));
    EXPECT_TRUE(mgr().Waits().empty());
    // Coming back from the wait keeps the hide type, so another touch can hide the hint again.
    EXPECT_EQ(hint.HideType, ETutorialHideType::MouseDown);
}

TEST_F(GameTutorialTest, FilterUiHintIgnoresATouchStartingOnUi) {
    GameTutorialItem& hint = Item("Select", ETutorialHideType::MouseDownFilterUI);
    mgr().RegisterTutorial(&hint);
    mgr().ShowTutorial("Select");
    Frame(false, 50);
    Frame(true, 50);  // on the button
    EXPECT_TRUE(Shown(hint));
    // The flag stays set while the touch that began on the button is held and falls on release.
    EXPECT_TRUE(mgr().IsTouchUI());
    Frame(false, 50);
    EXPECT_FALSE(mgr().IsTouchUI());
    Frame(true, 300);  // on the floor
    EXPECT_FALSE(Shown(hint));
}

TEST_F(GameTutorialTest, UnfinishedPrerequisiteBlocksAndLeavesTheWaits) {
    GameTutorialItem& hint = Item("DragUp");
    mgr().RegisterTutorial(&hint);
    mgr().HideTutorial(hint, true, 5, false);
    ASSERT_EQ(mgr().Waits().size(), 1u);
    // The refused call also removes the queued wait; otherwise the hint would come back later
    // although its prerequisite is not done.
    mgr().ShowTutorial("DragUp", "Pick");
    EXPECT_FALSE(Shown(hint));
    EXPECT_TRUE(mgr().Waits().empty());
    mgr().SetFinished("Pick");
    mgr().ShowTutorial("DragUp", "Pick");
    EXPECT_TRUE(Shown(hint));
}

TEST_F(GameTutorialTest, FinishedKeyPersistsIntoANewManager) {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    // Ownership moves into Preferences on the next line; this pointer serves to check later that
    // the store is still the same one.
    engine::PreferenceStore* kept = store.get();
    engine::Preferences::Install(std::move(store));
    GameTutorialItem& hint = Item("ClickShopButton");
    mgr().RegisterTutorial(&hint);
    mgr().ShowTutorial("ClickShopButton", ETutorialHideType::None, true, -1);
    EXPECT_TRUE(Shown(hint));
    // The -1 queues no wait, so the hint does not come back on its own, and the last argument
    // marks the key as finished.
    mgr().HideTutorial("ClickShopButton", true, -1, true);
    EXPECT_FALSE(Shown(hint));
    EXPECT_TRUE(mgr().Waits().empty());
    EXPECT_TRUE(mgr().IsFinished("ClickShopButton"));
    EXPECT_EQ(engine::Preferences::GetInt("ClickShopButton"), 1);

    // A new run: a new manager over the same store.
    engine::Destroy(*GameTutorialMgr::Instance());
    // Destruction takes effect within the frame, so the next mgr() call has to work with a new
    // manager.
    Step();
    EXPECT_EQ(&engine::Preferences::Store(), kept);
    GameTutorialItem& again = Item("ClickShopButton");
    mgr().RegisterTutorial(&again);
    mgr().ShowTutorial("ClickShopButton", ETutorialHideType::None, true, -1);
    EXPECT_FALSE(Shown(again));
    EXPECT_TRUE(mgr().IsFinished("ClickShopButton"));
}

TEST_F(GameTutorialTest, EmptyKeyIsNeverStoredAndNonZeroReadsFinished) {
    mgr().SetFinished("");
    EXPECT_FALSE(mgr().IsFinished(""));
    EXPECT_FALSE(engine::Preferences::HasKey(""));
    // Stored without the manager: a value other than zero reads as finished, -3 included, and a
    // key that was never stored does not.
    engine::Preferences::SetInt("Pick", -3);
    EXPECT_TRUE(mgr().IsFinished("Pick"));
    EXPECT_FALSE(mgr().IsFinished("Drag"));
}

TEST_F(GameTutorialTest, DestroyedHintIsSkipped) {
    GameTutorialItem& gone = Item("Pick");
    GameTutorialItem& kept = Item("Drag");
    mgr().RegisterTutorial(&gone);
    mgr().RegisterTutorial(&kept);
    mgr().ShowTutorial("Pick");
    mgr().ShowTutorial("Drag");
    // The 0.1 s wait is shorter than one 0.5 s frame, so it would fall due in the very next quiet
    // frame, just when the object goes away.
    mgr().HideTutorial(gone, true, 0.1f, false);
    engine::Destroy(*gone.gameObject());
    Frame(false);
    Frame(true);
    Frame(false);
    // The press hid it, and a single quiet frame gives 0.5 s of the 2 s it needs to return.
    EXPECT_FALSE(kept.gameObject()->activeSelf());
    mgr().ShowTutorial("Pick");
    mgr().HideAllTutorials();
    EXPECT_EQ(console().Count(LogLevel::Error), 0u);
}

TEST_F(GameTutorialTest, GroupRegistersForItsLifetime) {
    engine::SceneObject& host = world->CreateObject("Hints");
    // The host stays inactive until _tutorials is filled, so the group registers with its item in
    // place when it is switched on.
    host.SetActive(false);
    auto& group = host.AddComponent<GameTutorialGroup>();
    GameTutorialItem a;
    a._tutorialType = "Pick";
    a._gameObject = world->CreateObject("HintA");
    group._tutorials.push_back(a);
    host.SetActive(true);
    EXPECT_TRUE(mgr().HasTutorial("Pick"));
    engine::Destroy(host);
    Step();
    EXPECT_FALSE(mgr().HasTutorial("Pick"));
}

}  // namespace
