// The idle view on its real template: the handshake with the idle manager, collected money turned into the
// balance with flying coins, the experience bar and its notices, the mission reports, and a scene without a
// bar.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/app_facade.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/idle_mediator.h"
#include "game/app/views/idle_view.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"
#include "game/idle/product_point.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/base_analysis.h"
#include "game/sdk/sdk_center.h"
#include "tests/game/app/views/bar_views_fixture.h"

namespace {

// Replaces entering production with a line in the test's log, so no real production starts and the
// moment of the call can be compared with the notices written to the same log.
class RecordingProducts : public ProductMgr {
  public:
    // Null until AddProducts points it at the fixture's log; Enter writes nothing while it is
    // null.
    std::vector<std::string>* log = nullptr;
    void Enter() override {
        if (log) log->push_back("enter");
    }
};

// Turns the mission reports it receives into text lines, so a test can compare a whole run of
// reports, with their order and arguments, in one expectation.
class RecordingChannel : public BaseAnalysis {
  public:
    std::vector<std::string> seen;
    void LevelStart(int level, const AnalysisArgs& args) override {
        std::string text = "start " + std::to_string(level);
        // The arguments are joined in the order the container yields them, so the expected line
        // depends on that order too.
        for (const auto& [key, value] : args) {
            // The pointer form of any_cast gives null instead of throwing, so an argument that is
            // not a std::string shows as "?". A line with "balance=1234" therefore also proves
            // that the balance was passed as text.
            const auto* s = std::any_cast<std::string>(&value);
            text += " " + key + "=" + (s ? *s : std::string("?"));
        }
        seen.push_back(text);
    }
    void LevelComplete(int level, const AnalysisArgs&) override { seen.push_back("end " + std::to_string(level)); }
};

class IdleViewTest : public BarViewsFixture {
  protected:
    IdleViewTest() {
        // Stands in for the unlock window: a queued entry with a product logs "notice drink", one
        // without logs "notice slot". The callback passed along is never called.
        IdleHooks::Get().showUnlock = [this](const UnlockInfo& info, std::function<void()>) {
            log.push_back(info.unlockProduct ? "notice drink" : "notice slot");
        };
    }
    // Opens the window, lets one frame pass and fetches the mediator by its registered name. The
    // result is null when nothing of that name is registered or when it has another type.
    std::shared_ptr<IdleMediator> Open() {
        ui().ShowUI(IdleMediator::s_view, {}, {}, true);
        Step(1);
        return std::dynamic_pointer_cast<IdleMediator>(
            Game::AppFacade::Instance().RetrieveMediator(IdleMediator::NameMediator));
    }
    // Dereferences the cast unchecked, so call it only while the window is open.
    Game::IdleView& View() { return *std::dynamic_pointer_cast<Game::IdleView>(IdleMediator::s_view->view); }
    std::string Gold() { return View().m_lbl_gold->text(); }

    // A saved bar 1 (entered before) at `level` with `exp`, begun through the view's handshake.
    IdleMgr& BeginBar(std::int32_t level = 1, std::int64_t exp = 0) {
        // The record is written before the manager exists, so the begin that follows finds this
        // level and experience.
        SaveBar(level, exp);
        IdleMgr& idle = world->CreateObject("IdleMgr").AddComponent<IdleMgr>();
        Step(1);  // its Start publishes "idleStart"
        return idle;
    }
    // The manager logs into the fixture's own vector, next to the notices. Tests that don't call
    // this run without any product manager.
    RecordingProducts& AddProducts() {
        auto& products = world->CreateObject("ProductMgr").AddComponent<RecordingProducts>();
        products.log = &log;
        return products;
    }
    // The copies of the coin template under "center".
    std::vector<engine::Transform*> Clones() {
        std::vector<engine::Transform*> out;
        engine::Transform& center = View().m_center->transform();
        for (int i = 0; i < center.childCount(); ++i) {
            engine::Transform* child = &center.GetChild(i);
            // Copies carry the template's name, so the template itself has to be left out by
            // address. The pointers hold only until the coins are destroyed; call again after
            // stepping.
            if (child->object().name() == "fly_currency" && child != &View().m_fly_currency->transform())
                out.push_back(child);
        }
        return out;
    }
    // A bare object whose position is where the reward's coins start.
    engine::Transform& Heap(engine::Vector3 position = {0.5f, -0.4f, 6}) {
        engine::SceneObject& heap = world->CreateObject("MoneyHeap");
        heap.transform().SetPosition(position);
        return heap.transform();
    }

    // Shared by the notice hook and RecordingProducts, so its order is the order of events across
    // both.
    std::vector<std::string> log;
};

TEST_F(IdleViewTest, FindsEveryElementAndBeginsTheBarByTheHandshake) {
    auto mediator = Open();
    ASSERT_NE(mediator, nullptr);
    // The text must match the logged wording letter for letter; a corrected spelling here could
    // never be found, and the check would pass whatever happened.
    EXPECT_FALSE(Logged("can't not find"));
    // Before any bar begins the mediator holds level 1 of 1; the handshake below replaces these
    // values.
    EXPECT_EQ(mediator->m_curLevel, 1);
    EXPECT_EQ(mediator->m_maxLevel, 1);
    IdleMgr& idle = BeginBar(2, 1500);
    EXPECT_TRUE(idle.IsBegan);
    EXPECT_EQ(idle.ID, 1);
    // The begin's reward of 0 shows the bar record: level 2 runs from 1000 to 3000.
    EXPECT_EQ(View().m_lbl_curr_level->text(), "2");
    EXPECT_EQ(View().m_lbl_next_level->text(), "3");
    // 1500 - 1000 = 500 gained within the level, of 3000 - 1000 = 2000 needed, hence a fill of
    // 0.25.
    EXPECT_EQ(View().m_lbl_progress->text(), "500/2000");
    EXPECT_FLOAT_EQ(View().m_img_progress->fillAmount(), 0.25f);
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);
}

// Each row holds the reward, the money one coin stands for, and the expected number of coins.
class CoinCountTest : public ::testing::TestWithParam<std::tuple<std::int64_t, std::int32_t, std::int64_t>> {};

// 30 / 10 gives 3; 5 / 10 gives 0 and is raised to 1; 10000 / 10 gives 1000 and is cut to 75. A
// unit of 0 or below counts as 1: 40 by 0 stays 40, and 500 by -3 becomes 500, then 75.
TEST_P(CoinCountTest, DividesByTheUnitWithinOneTo75) {
    const auto [reward, unit, coins] = GetParam();
    EXPECT_EQ(IdleMediator::CoinCount(reward, unit), coins);
}

INSTANTIATE_TEST_SUITE_P(Table, CoinCountTest,
                         ::testing::Values(std::make_tuple(30, 10, 3), std::make_tuple(10, 10, 1),
                                           std::make_tuple(5, 10, 1), std::make_tuple(10000, 10, 75),
                                           std::make_tuple(40, 0, 40), std::make_tuple(40, 1, 40),
                                           std::make_tuple(500, 1, 75), std::make_tuple(500, -3, 75)));

// Towards moves from the first value to the second by a share in thousandths. RewardOf reads a
// published body as a whole number and gives nullopt for what it can't read.
TEST(IdleArithmeticTest, TowardsAndRewardBodies) {
    // Close enough to the limit that big - (-big) no longer fits in a signed 64-bit value.
    const std::int64_t big = INT64_MAX - 10;
    EXPECT_EQ(IdleMediator::Towards(0, 1000, 500), 500);
    EXPECT_EQ(IdleMediator::Towards(10, 1000, 1000), 1000);
    EXPECT_EQ(IdleMediator::Towards(-big, big, 1000), big);  // the difference overflows 64 bits
    EXPECT_EQ(IdleMediator::Towards(-big, big, 500), 0);
    // 7 * 999 / 1000 is 6.993, cut to 6; the negative case is cut towards zero as well, to -6.
    EXPECT_EQ(IdleMediator::Towards(0, 7, 999), 6);  // truncates
    EXPECT_EQ(IdleMediator::Towards(0, -7, 999), -6);

    EXPECT_EQ(IdleMediator::RewardOf(std::any(30)), 30);
    // Larger than 32 bits hold, so a reading that passed through an int would show here.
    EXPECT_EQ(IdleMediator::RewardOf(std::any(std::int64_t{5'000'000'000})), 5'000'000'000);
    EXPECT_EQ(IdleMediator::RewardOf(std::any(std::string("42"))), 42);
    // The whole text has to be a number: the leading 4 is not taken on its own.
    EXPECT_EQ(IdleMediator::RewardOf(std::any(std::string("4x"))), std::nullopt);
    EXPECT_EQ(IdleMediator::RewardOf(std::any(2.5)), std::nullopt);
    EXPECT_EQ(IdleMediator::RewardOf(std::any{}), std::nullopt);
}

// Separates the stored balance, which changes within the call, from the label, which follows only
// when the coins have had time to arrive.
TEST_F(IdleViewTest, RewardIsStoredAtOnceWhileCoinsFlyFromTheHeapAndTheLabelCounts) {
    auto mediator = Open();
    IdleMgr& idle = BeginBar();
    GameData::Instance().SetCurMoney(100);
    engine::Transform& heap = Heap();
    idle.OnTableMoneyReward(&heap, 7, 30);

    EXPECT_EQ(GameData::Instance().GetCurMoney(), 130);
    EXPECT_EQ(Gold(), "100");
    const std::vector<engine::Transform*> clones = Clones();
    // Asserted rather than expected, since the lines below index the first copy.
    ASSERT_EQ(clones.size(), 1u);
    // The heap stands in the world and the coin in the UI, so the heap is projected through the
    // scene camera before the two are compared, with half a pixel of tolerance.
    const engine::Vector3 screen = sceneCamera->WorldToScreen(heap.position());
    EXPECT_NEAR(clones[0]->position().x, screen.x, 0.5f);
    EXPECT_NEAR(clones[0]->position().y, screen.y, 0.5f);
    // One copy stands for the whole flight; its count of 3 matches the table's row of 30 by 10.
    EXPECT_EQ(clones[0]->object().GetComponent<UICurrencyCollect>()->cnt, 3);

    // The count-up waits timeToStop + minTimeToCollect (0.6 s), then runs 0.3 s.
    StepSeconds(0.5);
    EXPECT_EQ(Gold(), "100");
    // Now at 0.75 s, halfway through the count that runs from 0.6 s to 0.9 s, so the label must
    // lie strictly between the two balances.
    StepSeconds(0.25);
    const int shown = std::stoi(Gold());
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 130);
    StepSeconds(1.5);
    EXPECT_EQ(Gold(), "130");
    EXPECT_TRUE(Clones().empty());
    // Checked again after the flight: arriving coins must not add the reward a second time.
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 130);
}

TEST_F(IdleViewTest, ASecondRewardMidCountStartsFromTheIncreasedBalance) {
    Open();
    IdleMgr& idle = BeginBar();
    GameData::Instance().SetCurMoney(100);
    engine::Transform& heap = Heap();
    idle.OnTableMoneyReward(&heap, 7, 30);
    // At 0.7 s the first count, running from 0.6 s to 0.9 s, is still under way.
    StepSeconds(0.7);
    idle.OnTableMoneyReward(&heap, 7, 50);
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 180);
    // The label jumps to the first reward's target instead of staying at its half-counted value,
    // and the next count then runs from 130 to 180.
    EXPECT_EQ(Gold(), "130");
    StepSeconds(2.0);
    EXPECT_EQ(Gold(), "180");
}

TEST_F(IdleViewTest, RewardWithoutAHeapAddsAtOnceAndZeroOnlyRefreshes) {
    Open();
    IdleMgr& idle = BeginBar(1, 200);
    GameData::Instance().SetCurMoney(5);
    // Changed directly on the record, so only a fresh reading of it can produce "600/1000"; the 0
    // reward then leaves the money alone.
    idle.Data->Exp = 600;
    Lum::CrossCtxEvtManager::PubEvt("idleReward", std::any(std::int64_t{0}));
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 5);
    EXPECT_EQ(View().m_lbl_progress->text(), "600/1000");
    // Without a reward point there is no place for coins to start, so balance and label both reach
    // 5 + 20 = 25 within the call.
    idle.RewardPoint = nullptr;
    Lum::CrossCtxEvtManager::PubEvt("idleReward", std::any(std::string("20")));
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 25);
    EXPECT_EQ(Gold(), "25");
    EXPECT_TRUE(Clones().empty());
}

TEST_F(IdleViewTest, HighestLevelShowsMaxAndPopsNoNotice) {
    auto mediator = Open();
    // At the top level there is no next threshold: the bar is full and its text empty.
    IdleMgr& idle = BeginBar(5, 20000);
    EXPECT_EQ(View().m_lbl_next_level->text(), "MAX");
    EXPECT_EQ(View().m_lbl_progress->text(), "");
    EXPECT_FLOAT_EQ(View().m_img_progress->fillAmount(), 1.0f);
    // Queued so that there is a notice to pop. Notices follow the bar's animation, and at the top
    // level none starts, so the log stays empty while the coins still fly.
    idle.PushUnlockInfo(nullptr, true);
    idle.OnTableMoneyReward(&Heap(), 7, 30);
    EXPECT_FALSE(mediator->m_pbTween);
    EXPECT_EQ(Clones().size(), 1u);
    StepSeconds(2.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 30);
}

TEST_F(IdleViewTest, ProgressBaseAndTotalRules) {
    auto mediator = Open();
    BeginBar(2, 1500);
    struct Case {
        std::int64_t exp, upgrade;
        const char* text;
    };
    // Level 2 starts at 1000: experience below it shows 0; a threshold not above it shows a total of 1.
    for (const Case& c : {Case{500, 3000, "0/2000"}, Case{1000, 1000, "0/1"}, Case{2500, 900, "1500/1"}}) {
        // Set on the mediator itself, past the record, to reach combinations a real bar would not
        // give. For example 2500 with a threshold of 900 shows 2500 - 1000 = 1500, and 900 - 1000
        // = -100 is raised to 1.
        mediator->m_curExp = c.exp;
        mediator->m_upgradeExp = c.upgrade;
        mediator->RefreshProgress(false);
        EXPECT_EQ(View().m_lbl_progress->text(), c.text) << c.exp << " " << c.upgrade;
    }
}

TEST_F(IdleViewTest, TheBarRunsToTheRecordAndQuickRewardsPopTheNoticesOnce) {
    auto mediator = Open();
    IdleMgr& idle = BeginBar(1, 990);
    engine::Transform& heap = Heap();
    idle.OnTableMoneyReward(&heap, 7, 30);  // 1020: level 2, its drink queued
    ASSERT_EQ(idle.UnlockInfos().size(), 1u);
    StepSeconds(0.2);
    // Arrives while the first bar animation runs and replaces it. The notice then has to come
    // between 0.3 s and 0.7 s after this reward, as the checks at both ends show.
    idle.OnTableMoneyReward(&heap, 7, 10);
    StepSeconds(0.3);
    EXPECT_TRUE(log.empty());  // the first bar animation was killed, not completed
    StepSeconds(0.4);
    EXPECT_EQ(log, std::vector<std::string>{"notice drink"});
    EXPECT_EQ(mediator->m_curLevel, 2);
    EXPECT_EQ(mediator->m_curExp, 1030);
    // 990 + 30 + 10 = 1030, which is 30 above the 1000 where level 2 starts.
    EXPECT_EQ(View().m_lbl_progress->text(), "30/2000");
    // Long enough for any leftover animation to end; a second completion would log the notice
    // again.
    StepSeconds(2.0);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(IdleViewTest, AWindowClosedMidAnimationRunsNoLaterCallback) {
    Open();
    IdleMgr& idle = BeginBar(1, 990);
    idle.OnTableMoneyReward(&Heap(), 7, 30);
    // Coins and bar are both in motion at this point.
    StepSeconds(0.2);
    ui().CloseUI(IdleMediator::s_view);
    StepSeconds(2.0);
    EXPECT_TRUE(log.empty());
    // The money survives the closing because it was stored when the reward came, not when the
    // coins arrived.
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 30);
    // The unlock stays queued, since no notice was popped for it.
    EXPECT_EQ(idle.UnlockInfos().size(), 1u);
}

TEST_F(IdleViewTest, LevelStartsAreReportedAsMissionsExceptRetries) {
    engine::SceneObject& host = world->CreateObject("SdkCenter");
    // The host stays inactive until the channel list and the manager reference are filled, so
    // nothing that runs on activation meets a half-wired centre.
    host.SetActive(false);
    auto& channel = host.AddComponent<RecordingChannel>();
    auto& analysis = host.AddComponent<AnalysisManager>();
    analysis.analysesList.push_back(engine::Ref<BaseAnalysis>(channel));
    host.AddComponent<SdkCenter>().analysisMgr = engine::Ref<AnalysisManager>(analysis);
    host.SetActive(true);
    Open();
    GameData::Instance().SetCurMoney(1234);
    analysis.SetMissionStartType(2);
    // With 2 set just before, this start leaves no line in the channel; the start of level 3 that
    // follows is reported as new.
    Lum::CrossCtxEvtManager::PubEvt("idleLevelStart", std::any(2));
    Lum::CrossCtxEvtManager::PubEvt("idleLevelStart", std::any(3));
    // The event carries no level, so the 3 in "end 3" comes from the last start.
    Lum::CrossCtxEvtManager::PubEvt("idleLevelEnd", std::any{});
    EXPECT_EQ(channel.seen, (std::vector<std::string>{
                                "start 3 missionStartedType=new balance=1234 missionName=ReachLevel3", "end 3"}));
}

TEST_F(IdleViewTest, WithoutABarOnlyTheBalanceShowsAndClicksWarn) {
    GameData::Instance().SetCurMoney(77);
    auto mediator = Open();
    EXPECT_EQ(Gold(), "77");
    EXPECT_FALSE(View().m_img_arrow->object().activeSelf());
    EXPECT_EQ(View().m_lbl_progress->text(), "0/1");  // the authored text: nothing of a bar is shown
    Lum::CrossCtxEvtManager::PubEvt("idleStart", std::any{});
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "no bar begins"));
    Lum::CrossCtxEvtManager::PubEvt("idleLevelStart", std::any(1));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "no analytics manager"));
    // With no product manager the click is refused with a warning and the window stays open, where
    // a successful entry would close it.
    View().m_btn_product->SimulateClick();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "production is not entered"));
    EXPECT_TRUE(IdleMediator::s_view->uiObj && IdleMediator::s_view->uiObj->activeInHierarchy());
    // Rewards don't depend on a bar: 77 + 10 = 87.
    Lum::CrossCtxEvtManager::PubEvt("idleReward", std::any(10));
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 87);
    Lum::CrossCtxEvtManager::PubEvt("showIdleButtons", std::any(false));
    EXPECT_FALSE(View().m_btn_product->object().activeSelf());
    Lum::CrossCtxEvtManager::PubEvt("showIdleButtons", std::any(true));
    EXPECT_TRUE(View().m_btn_product->object().activeSelf());
}

TEST_F(IdleViewTest, WithoutTheCoinTemplateTheMoneyIsAddedAtOnceWithOneError) {
    Open();
    IdleMgr& idle = BeginBar();
    // Clears only the view's reference; the template object stays under the centre, which is why
    // one child is still counted below.
    View().m_fly_currency = {};
    GameData::Instance().SetCurMoney(10);
    idle.OnTableMoneyReward(&Heap(), 7, 30);
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 40);
    EXPECT_EQ(Gold(), "40");
    EXPECT_EQ(View().m_center->transform().childCount(), 1);  // the template alone
    // Counted line by line because the error must appear exactly once, which a plain search of the
    // log could not show.
    int errors = 0;
    for (const auto& line : console().Lines(engine::LogLevel::Error))
        if (line.text.find("center/fly_currency") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(IdleViewTest, TheRedDotShowsWhileADrinkWaitsToBePicked) {
    // Added before the window opens, because the dot is already evaluated during opening.
    RecordingProducts& products = AddProducts();
    auto& point = world->CreateObject("Point").AddComponent<ProductPoint>();
    point.State = ProductPoint::EStata::Pick;
    products._productPoints.push_back(engine::Ref<ProductPoint>(point));
    Open();
    EXPECT_TRUE(View().m_img_arrow->object().activeSelf());  // at opening
    point.State = ProductPoint::EStata::Idle;
    // The event carries no state: the view looks at the product points again when it hears it.
    Lum::CrossCtxEvtManager::PubEvt("showProductRedpoint", std::any{});
    EXPECT_FALSE(View().m_img_arrow->object().activeSelf());
    point.State = ProductPoint::EStata::Pick;
    Lum::CrossCtxEvtManager::PubEvt("showProductRedpoint", std::any{});
    EXPECT_TRUE(View().m_img_arrow->object().activeSelf());
}

// A real pointer tap through the UI root's event system: the button closes its own window from its handler,
// and beside the buttons the view takes no hit, so taps reach the bar.
TEST_F(IdleViewTest, APointerTapOnTheProductButtonAndNoHitsBesideTheButtons) {
    // Needed for the pointer to hit UI at all; removed again at the end, with the input snapshot.
    engine::UiRaycast::Install();
    Open();
    AddProducts();
    BeginBar();
    const auto centre = [](const engine::Component& c) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the pivot.
        const auto corners = c.object().GetComponent<engine::RectTransform>()->GetWorldCorners();
        return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    };
    const engine::Vector2 screenMiddle(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    for (const engine::Vector2& point : {screenMiddle, centre(*View().m_lbl_gold), centre(*View().m_lbl_progress)})
        EXPECT_TRUE(engine::UiRaycast::RaycastAll(point).empty()) << point.x << "," << point.y;
    const engine::Vector2 button = centre(*View().m_btn_product);
    ASSERT_FALSE(engine::UiRaycast::RaycastAll(button).empty());

    // A click needs a press and a release on the same element, and each has to be seen in a frame
    // of its own.
    for (bool held : {true, false}) {
        engine::InputSnapshot s;
        s.mousePosition = button;
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        Step(1);
    }
    EXPECT_EQ(log, std::vector<std::string>{"enter"});
    EXPECT_FALSE(IdleMediator::s_view->uiObj);
    EXPECT_TRUE(Game::GameViews::s_productView->uiObj);
    // Input and raycaster are shared by the whole process, so both are put back before the next
    // test.
    engine::Input::Reset();
    engine::EventSystem::SetRaycaster(nullptr);
}

TEST_F(IdleViewTest, TheProductButtonEntersProductionInOrder) {
    Open();
    AddProducts();
    IdleMgr& idle = BeginBar(1, 0);
    // An entry without a product, which the hook logs as "notice slot".
    idle.PushUnlockInfo(nullptr, true);
    View().m_btn_product->SimulateClick();
    // Production must be entered before the waiting notice is shown; the shared log makes a
    // swapped order visible.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "notice slot"}));
    Step(1);
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator(IdleMediator::NameMediator));
    EXPECT_FALSE(IdleMediator::s_view->uiObj);
}

}  // namespace
