/*
 * Checks how a waiter area prices, sells and restores waiters, and when it shows the hint to hire
 * one. The price comes from the configured waiter list, indexed by the number of waiters already
 * hired, and the area hides once that index runs past the end. Tests fill the configuration and
 * the bar record first, then build the area, step a frame and, where restoring matters, begin the
 * bar. No waiter template can be loaded here, so a hire takes the failure path and must leave
 * money and hired count as they were. The hint tests add a counter and a registered tutorial item,
 * then vary one condition at a time.
 */
#include "game/floor/waiter_area.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_tutorial_mgr.h"
#include "game/app/game_tutorial_type.h"
#include "game/floor/waiter_area_idle.h"
#include "game/idle/i_bar_floor.h"
#include "tests/game/floor/purchase_fixture.h"

namespace {

// A waiter area with its hiring UI and spawn point, and an economy configuring `prices` waiters (whose
// template the test bundles do not hold: every hire here fails to load).
class WaiterAreaTest : public PurchaseFixture {
  protected:
    // The tutorial manager is a singleton component, so it is reset here to keep one test's
    // manager out of the next.
    ~WaiterAreaTest() override { Lum::CoreTesting::ResetSingletonComponent<GameTutorialMgr>(); }

    // Appends to the configured waiters and then calls Init on the whole list. A test that wants a
    // different list in the same world has to clear _waiterInfos first.
    void Configure(std::initializer_list<int> prices) {
        for (int price : prices) {
            WaiterInfo info;
            info._resPath = "Role/waiter_01";
            info._employePrice = price;
            configuration->_waiterInfos.push_back(info);
        }
        configuration->Init();
    }
    // Builds the object tree and fills the attributes before WaiterArea is added. The order
    // matters: the error about an absent waiterPoint is already logged when this method returns,
    // before any frame is stepped, so the attributes are read while the component is being added.
    WaiterArea& MakeArea(bool withSpawnPoint = true) {
        engine::SceneObject& object = Make("WaiterArea", nullptr, {5, 0, -4});
        auto& attributes = object.AddComponent<WaiterAreaAttributes>();
        engine::SceneObject& ui = Make("uiPoint", &object.transform());
        attributes.uiPoint = engine::Ref<engine::Transform>(&ui.transform());
        engine::SceneObject& button = Make("btnEmploy", &ui.transform());
        attributes.btnEmploy = engine::Ref<engine::Button>(&button.AddComponent<engine::Button>());
        attributes.txtMoney =
            engine::Ref<engine::Text>(&Make("txtMoney", &button.transform()).AddComponent<engine::Text>());
        if (withSpawnPoint)
            attributes.waiterPoint = engine::Ref<engine::Transform>(&Make("waiterPoint", &object.transform(), {4, 0, -4}).transform());
        area = &object.AddComponent<WaiterArea>();
        // Set before the first frame is stepped. Label, handler and price are read by the tests
        // after a Step or after the bar has begun.
        area->initState = EWaiterAreaState::Idle;
        return *area;
    }
    WaiterAreaAttributes& Of() { return *area->Attributes(); }
    std::string Label() { return Of().txtMoney->text(); }
    bool UiShown() { return Of().uiPoint->object().activeSelf(); }
    bool AreaShown() { return area->object().activeSelf(); }
    // The button is clickable while the hiring UI shows.
    void Click() {
        area->SetVisible(true);
        Of().btnEmploy->SimulateClick();
    }

    WaiterArea* area = nullptr;
};

// The hired count is used as an index: with 2 hired, entry 2 of 100, 300, 600 gives "$600". With 3
// hired there is no next entry, and 7 shows that a count far past the end is treated the same way:
// "MAX", price 0, no click handler and a disabled button.
TEST_F(WaiterAreaTest, ThePriceIsTheNextConfiguredWaitersAndMaxHidesTheArea) {
    struct Case {
        int hired;
        const char* label;
        bool hidden;
    };
    for (const Case c : {Case{0, "$100", false}, Case{2, "$600", false}, Case{3, "MAX", true}, Case{7, "MAX", true}}) {
        SCOPED_TRACE(c.hired);
        // Without the clear, the second case would hold six prices, and 3 hired would then find a
        // fourth entry of 100 instead of "MAX".
        configuration->_waiterInfos.clear();
        Configure({100, 300, 600});
        idle->Data->EmployWaiterIndex = c.hired;
        WaiterArea& made = MakeArea();
        Step();
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(made.object().activeSelf(), !c.hidden);
        EXPECT_EQ(made.HasEmployHandler(), !c.hidden);
        EXPECT_EQ(Of().btnEmploy->enabled(), !c.hidden);
        // substr(1) drops the dollar sign. The hidden cases must not reach stoi, because "AX" is
        // no number and would make it throw.
        EXPECT_EQ(made.EmployMoney(), c.hidden ? 0 : std::stoi(std::string(c.label).substr(1)));
        // Destruction is completed by the following Step, so the next case does not share the
        // world with this area.
        engine::Destroy(made.object());
        Step();
    }
}

// With an empty list, 0 hired is already past the end. The area is switched back on by hand so
// that the second check proves beginning the bar hides it too, and not just the first frame.
TEST_F(WaiterAreaTest, NoConfiguredWaitersHideTheAreaOnEnteringAndAtBegin) {
    MakeArea();
    Step();
    EXPECT_FALSE(AreaShown());
    EXPECT_EQ(Label(), "MAX");
    area->object().SetActive(true);
    BeginBar();
    EXPECT_FALSE(AreaShown());
}

TEST_F(WaiterAreaTest, BeforeTheEconomyHasBegunThereIsNoPriceUntilBegin) {
    Configure({100, 300, 600});
    idle->Data->EmployWaiterIndex = 1;
    // Taking the record out of the economy imitates an area that starts before its data is there.
    // It is kept in a local so that the same record, with one waiter hired, can be put back.
    auto data = std::move(idle->Data);
    MakeArea();
    Step();
    EXPECT_TRUE(AreaShown()) << "nothing hidden while the bar record is missing";
    EXPECT_FALSE(area->HasEmployHandler());
    // -1 means no price is known yet, which is different from the 0 of a fully hired area. The
    // first blocks a hire with an error, the second hides the area.
    EXPECT_EQ(area->EmployMoney(), -1);
    SetMoney(1000);
    // Called directly because no handler is attached to the button at this point. Even with 1000
    // in hand nothing may be taken.
    area->OnClickEmploy();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "未设置雇佣价格！"));
    EXPECT_EQ(Money(), 1000);

    idle->Data = std::move(data);
    BeginBar();
    EXPECT_EQ(Label(), "$300");
    EXPECT_EQ(area->EmployMoney(), 300);
    EXPECT_TRUE(area->HasEmployHandler());
}

// The player has exactly the price, so the purchase goes through: the paying sound plays, then the
// waiter cannot be created and the 100 comes back. The hired count stays 0, so the label still
// offers the first price and the handler stays attached for another try.
TEST_F(WaiterAreaTest, AHireThatCreatesNoWaiterGivesTheMoneyBack) {
    Configure({100, 300});
    MakeArea();
    SetMoney(100);
    Step();
    Click();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "创建服务员失败: Role/waiter_01"));
    EXPECT_EQ(LastSound(), "UseMoneyUnlock");
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(idle->Data->EmployWaiterIndex, 0);
    EXPECT_EQ(Label(), "$100");
    EXPECT_TRUE(area->HasEmployHandler());
    EXPECT_TRUE(employees->Employees().empty());

    // One short of the price takes the other branch: a different sound and no change to the money.
    SetMoney(99);
    Click();
    EXPECT_EQ(LastSound(), "NoEnoughMoney");
    EXPECT_EQ(Money(), 99);
}

TEST_F(WaiterAreaTest, WithoutAnEmployeeManagerAHireRefundsAndARestoreSaysSo) {
    Configure({100, 300});
    engine::Destroy(employees->object());
    MakeArea();
    SetMoney(100);
    Step();
    Click();
    EXPECT_EQ(Money(), 100);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no EmployeeMgr"));
    idle->Data->EmployWaiterIndex = 1;
    BeginBar();
    // The first error came from the click and the second from restoring the one hired waiter when
    // the bar begins.
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no EmployeeMgr"), 2u);
}

// The error appears without a Step, while the area is being built. The spawn position then falls
// back to the area's own position, so callers still get a usable point.
TEST_F(WaiterAreaTest, AnAreaWithoutSpawnPointSaysSoAndHiresAtItself) {
    Configure({100});
    WaiterArea& made = MakeArea(false);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "WaiterArea: the waiter area has no waiterPoint"));
    EXPECT_EQ(made.SpawnPosition(), made.transform().position());
}

TEST_F(WaiterAreaTest, RestoringWithTwoWayPointsDrawsNoneAtTheSecondAndGoesOn) {
    engine::SceneObject& ways = Make("ways");
    Make("w0", &ways.transform(), {-2, 0, 0});
    Make("w1", &ways.transform(), {2, 0, 0});
    // The root is assigned to an economy that already exists, so InitWayPoints is called by hand
    // to gather the two children.
    idle->_wayRoot = engine::Ref<engine::Transform>(&ways.transform());
    idle->InitWayPoints();
    Configure({100, 300, 600});
    idle->Data->EmployWaiterIndex = 2;
    MakeArea();
    Step();
    BeginBar();
    Step(3);
    // Two hired waiters make the area visible as the bar begins, in contrast to the next test,
    // where none is hired. That their templates cannot be loaded does not stop the restore, and
    // entry 2 gives the next price, $600.
    EXPECT_TRUE(area->Visible);
    EXPECT_TRUE(AreaShown());
    EXPECT_EQ(Label(), "$600");
}

TEST_F(WaiterAreaTest, WithNoHireTheUiStaysHiddenUntilTheFloorShowsIt) {
    Configure({100});
    MakeArea();
    Step();
    BeginBar();
    EXPECT_FALSE(area->Visible);
    EXPECT_FALSE(UiShown());
    // Goes through the floor interface instead of the area itself, which also proves that the area
    // made here is the one the floor reaches.
    IBarFloor::Current().SetWaiterAreaVisible(true);
    EXPECT_TRUE(area->Visible);
    EXPECT_TRUE(UiShown());
}

// The hiring hint: a "ClickEmployeWaiter" hint under a UI rectangle, the bar begun and in view, the area
// visible, a drink on the counter and no waiter hired.
class WaiterHintTest : public WaiterAreaTest {
  protected:
    // Sets up each condition for the hint except the drink, which the tests queue themselves. The
    // hand starts inactive, so HintShown is false until the hint is really shown.
    WaiterHintTest() {
        Configure({100});
        MakeCounter();
        MakeArea();
        engine::SceneObject& canvas = Make("canvas");
        canvas.AddComponent<engine::RectTransform>();
        engine::SceneObject& hand = Make("hand", &canvas.transform());
        hand.AddComponent<engine::RectTransform>();
        hand.SetActive(false);
        hint._gameObject = engine::Ref<engine::SceneObject>(&hand);
        hint._tutorialType = GameTutorialType::ClickEmployeWaiter;
        // The manager is given the address of a member of this fixture, so it must be gone before
        // that member is destroyed.
        GameTutorialMgr::Instance()->RegisterTutorial(&hint);
        idle->IsBegan = true;
        area->SetVisible(true);
    }
    // The reset in the base destructor would come too late: by then hint has been destroyed, while
    // the manager was given its address.
    ~WaiterHintTest() override { Lum::CoreTesting::ResetSingletonComponent<GameTutorialMgr>(); }
    bool HintShown() { return hint.gameObject()->activeSelf(); }
    GameTutorialItem hint;
};

// Frames last 0.02 s. The hint is still hidden after five slowed frames and shown three frames
// later. On scaled time those eight frames would add up to 0.016 s instead of 0.16 s, and the hint
// would not be due yet.
TEST_F(WaiterHintTest, TheHintShowsAFewFramesAfterADrinkStandsOnTheCounter) {
    counter->QueueItem(MakeDrink());
    Step(2);
    ASSERT_TRUE(counter->HasItemAtPoints());
    engine::Time().SetTimeScale(0.1f);  // the delay runs on unscaled time
    Step(5);  // 0.1 s since the first call
    EXPECT_FALSE(HintShown());
    Step(3);
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(hint.HideType, ETutorialHideType::None);
    EXPECT_TRUE(hint.IsWaiting);
    // Anchored over the area first (this world has no camera to place it with, and says so).
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "SetUITutorialPosByWorldPos: no main camera for ClickEmployeWaiter"));
}

// Each case breaks one condition and leaves the others met. Twenty frames are 0.4 s, well past the
// delay seen in the test above, so a hidden hint means it was refused and not just late.
TEST_F(WaiterHintTest, TheHintWaitsForEveryCondition) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no drink", [] {}},
        {"a waiter hired", [this] { idle->Data->EmployWaiterIndex = 1; counter->QueueItem(MakeDrink()); }},
        {"area not visible", [this] { area->SetVisible(false); counter->QueueItem(MakeDrink()); }},
        {"bar not begun", [this] { idle->IsBegan = false; counter->QueueItem(MakeDrink()); }},
        {"in production", [this] { idle->_activeSceneType = IdleMgr::ESceneType::Product; counter->QueueItem(MakeDrink()); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        change();
        Step(20);
        EXPECT_FALSE(HintShown());
        // Empties the counter and puts each changed value back, so the next case fails on its own
        // condition and not on a leftover of this one.
        for (const auto& place : counter->LiquorPoints()) place->item = nullptr;
        idle->Data->EmployWaiterIndex = 0;
        area->SetVisible(true);
        idle->IsBegan = true;
        idle->_activeSceneType = IdleMgr::ESceneType::Idle;
    }
}

}  // namespace
