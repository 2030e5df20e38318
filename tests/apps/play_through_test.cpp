// Whole play-throughs on the real packed content with the shipped play script: the road from "loader"
// into the bar, the restart that keeps progress, the replay that prints the same summary, and a start that
// waits on analytics that never report ready.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/play_script.h"
#include "apps/nightbar/start_up/run_summary.h"
#include "engine/platform/preferences.h"
#include "framework/app/game_util.h"
#include "framework/app/ui_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/game_views.h"
#include "game/app/views/idle_mediator.h"
#include "game/app/views/idle_view.h"
#include "game/app/views/loading_mediator.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/floor_enums.h"
#include "game/floor/waiter.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/headless_publisher_analytics_sdk.h"
#include "game/sdk/i_publisher_analytics_sdk.h"
#include "game/sdk/sdk_center.h"
#include "tests/apps/play_run.h"

namespace {

const std::string kScript = std::string(NIGHTBAR_SOURCE_DIR) + "/apps/nightbar/scripts/first-run.txt";

class PlayThroughTest : public PlayRunTest {
  protected:
    // Loads the shipped script for the next run.
    void LoadScript() {
        std::string error;
        script = Nightbar::PlayScript::Load(kScript, error);
        ASSERT_TRUE(script.has_value()) << error;
        summary = Nightbar::RunSummary();
        lines.clear();
    }
    // Plays the script until `seconds` of game time, keeping the summary lines; `each` runs after every
    // frame.
    void Play(double seconds, const std::function<void()>& each = {}) {
        while (world->time().unscaledTime() < seconds) {
            if (script) script->BeforeFrame(*world);
            world->Step(Nightbar::FrameDt());
            summary.Observe(*world);
            if (summary.SecondBegan(*world)) lines.push_back(summary.Line(*world));
            if (each) each();
        }
    }
    static bool Open(const std::shared_ptr<Game::UIInfo>& record) {
        return record->uiObj && record->uiObj->activeInHierarchy();
    }
    static float AnalyticsProgress() {
        if (!SdkCenter::Alive() || !SdkCenter::Instance()->analysisMgr) return -1;
        return SdkCenter::Instance()->analysisMgr->InitProgress();
    }

    std::optional<Nightbar::PlayScript> script;
    Nightbar::RunSummary summary;
    Names lines;
};

TEST_F(PlayThroughTest, AFreshStoreRunsFromTheRoadIntoTheBar) {
    Start();
    LoadScript();
    double setUpAt = -1, closedAt = -1, enteredAt = -1, readyAt = -1, begunAt = -1;
    float setUpFill = -1;
    bool idleViewBeforeBegin = false;
    Play(8, [&] {
        const double now = world->time().unscaledTime();
        if (auto loading = LoadingMediator::Current(); loading && setUpAt < 0) {
            setUpAt = now;
            setUpFill = loading->progress();
        }
        if (setUpAt >= 0 && closedAt < 0 && !LoadingMediator::Current()) closedAt = now;
        if (readyAt < 0 && AnalyticsProgress() >= 1) readyAt = now;
        if (enteredAt < 0 && Count("开关管理") > 0) enteredAt = now;
        IdleMgr* idle = IdleMgr::Instance();
        if (begunAt < 0 && idle && idle->IsBegan) begunAt = now;
        if (begunAt < 0 && Open(Game::GameViews::s_idleView)) idleViewBeforeBegin = true;
    });
    EXPECT_EQ(scenesLoaded, (Names{"loader", "init", "start", "bar_01"}));
    // The loading view was set up at 0.1 and closed no sooner than 2 s later; only then did the bar begin.
    EXPECT_NEAR(setUpFill, 0.1f, 0.02f);
    EXPECT_GE(closedAt - setUpAt, 2.0 - 1e-6);
    EXPECT_GE(begunAt, closedAt);
    EXPECT_TRUE(idleViewBeforeBegin);
    // The entry ran on the first frame that found every analytics channel ready (the last one reported
    // after the start's check of the frame before), not before.
    EXPECT_GE(readyAt, 0);
    EXPECT_NEAR(enteredAt - readyAt, Nightbar::FrameDt(), 1e-6);
    const char* const switches[] = {"打印日志状态", "跳过广告状态", "内购显示状态", "评价显示状态", "进入游戏权限状态"};
    std::vector<long> at;
    const auto console = world->console().Lines();
    for (const char* name : switches) {
        long found = -1;
        for (std::size_t i = 0; i < console.size(); ++i)
            if (console[i].text.find(name) != std::string::npos) {
                found = static_cast<long>(i);
                break;
            }
        at.push_back(found);
    }
    long lvid = -1;
    for (std::size_t i = 0; i < console.size(); ++i)
        if (console[i].text.find("lvid:10001") != std::string::npos) lvid = static_cast<long>(i);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << switches[i];
    EXPECT_LT(at.back(), lvid);
    // Bar 1 began with the first reward and production opened with the product view.
    IdleMgr* idle = IdleMgr::Instance();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->ID, 1);
    ASSERT_TRUE(idle->Configuration);
    const int firstReward = idle->Configuration->FirstReward();
    EXPECT_GE(GameData::Instance().GetCurMoney(), mpz_class(0));
    EXPECT_NE(lines.at(2).find("balance=" + std::to_string(firstReward) + " "), std::string::npos) << lines.at(2);
    EXPECT_NE(lines.at(2).find("mode=Product windows=productView"), std::string::npos) << lines.at(2);
}

TEST_F(PlayThroughTest, TheFirstWaiterServesTheFirstBeer) {
    Start();
    LoadScript();
    Play(45);
    // The script hired one waiter at 24 s; it carried the beer made on the first point to a seated guest,
    // who drank it and paid: the guest's drink is the first one served.
    ASSERT_NE(EmployeeMgr::Instance(), nullptr);
    EXPECT_EQ(EmployeeMgr::Instance()->GetEmployeesByType<Waiter>(EEmployeeType::Waiter).size(), 1u);
    EXPECT_GE(summary.served(), 1);
    EXPECT_NE(lines.back().find("served=1 "), std::string::npos) << lines.back();
}

// A field of a summary line ("balance=1050 " gives 1050), or -1 when the line lacks it.
long long Field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + key.size() + 2));
}

TEST_F(PlayThroughTest, CollectedHeapsReachLevelTwoAndItsNoticeIsAccepted) {
    Start();
    LoadScript();
    bool noticeShown = false;
    Play(380, [&] { noticeShown = noticeShown || Open(Game::GameViews::s_unlockView); });
    // The heaps the script collected every 5 s brought the bar's 1000 experience of level 1; the level's
    // notice opened over the idle view, and the script's tap on its button closed it.
    EXPECT_TRUE(noticeShown);
    EXPECT_FALSE(Open(Game::GameViews::s_unlockView));
    EXPECT_TRUE(Open(Game::GameViews::s_idleView));
    const std::string& last = lines.back();
    EXPECT_EQ(Field(last, "level"), 2) << last;
    // Every collected coin went both to the balance and, at one experience a coin on this bar, to the
    // experience: past the first reward less the $100 of the waiter, the two grow together.
    const IdleMgr* idle = IdleMgr::Instance();
    ASSERT_NE(idle, nullptr);
    const long long exp = Field(last, "exp");
    EXPECT_GE(exp, 1000) << last;
    EXPECT_EQ(Field(last, "balance"), idle->Configuration->FirstReward() - 100 + exp) << last;
    // Once the last coins have landed (3 s without taps), none of their copies is left and the label
    // shows the stored balance.
    script.reset();
    Play(383);
    const auto* view = dynamic_cast<const Game::IdleView*>(IdleMediator::s_view->view.get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_center && view->m_lbl_gold && view->m_fly_currency);
    const engine::Transform& center = view->m_center->transform();
    for (int i = 0; i < center.childCount(); ++i) {
        if (&center.GetChild(i) != &view->m_fly_currency->transform()) {
            EXPECT_NE(center.GetChild(i).object().name(), "fly_currency");
        }
    }
    EXPECT_EQ(view->m_lbl_gold->text(), GameUtil::FormatCurrencyNum(GameData::Instance().GetCurMoney()));
    EXPECT_EQ(Errors(), Names{});
}

TEST_F(PlayThroughTest, ARestartKeepsTheProgress) {
    Start();
    LoadScript();
    Play(40);
    const mpz_class balance = GameData::Instance().GetCurMoney();
    const std::string saved = engine::Preferences::GetString("sd_idle_1");
    std::vector<std::int64_t> tables;
    for (const MoneyHeap* heap : world->FindComponents<MoneyHeap>()) tables.push_back(heap->TotalPrice());
    Nightbar::EndRun();

    Start();
    script.reset();  // the second run only watches
    std::string atBegin;
    Play(6, [&] {
        IdleMgr* idle = IdleMgr::Instance();
        if (atBegin.empty() && idle && idle->IsBegan) atBegin = engine::Preferences::GetString("sd_idle_1");
    });
    EXPECT_EQ(GameData::Instance().GetCurMoney(), balance) << "no first reward again";
    EXPECT_EQ(atBegin, saved);
    EXPECT_TRUE(Open(Game::GameViews::s_idleView));
    EXPECT_FALSE(Open(Game::GameViews::s_productView));
    ASSERT_NE(IdleMgr::Instance(), nullptr);
    EXPECT_TRUE(IdleMgr::Instance()->IsInIdle());
}

TEST_F(PlayThroughTest, TwoRunsWithTheSameSeedAndScriptPrintTheSameSummary) {
    Names first;
    for (int run = 0; run < 2; ++run) {
        Start(7, "data" + std::to_string(run));
        LoadScript();
        Play(30);
        if (run == 0) first = lines;
        Nightbar::EndRun();
    }
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(lines, first);
}

TEST_F(PlayThroughTest, AStartWaitingOnAnalyticsKeepsTheLoadingViewAndShowsTheWait) {
    Start();
    auto sdk = std::make_shared<HeadlessPublisherAnalyticsSdk>();
    sdk->ReadyAfterFrames(HeadlessPublisherAnalyticsSdk::kNeverReady);
    IPublisherAnalyticsSdk::SetInstance(sdk);
    Play(10);
    EXPECT_EQ(scenesLoaded, (Names{"loader", "init", "start"}));
    EXPECT_NE(LoadingMediator::Current(), nullptr);
    EXPECT_EQ(Count("开关管理"), 0u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("scene=start loading="), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(" analytics=1/2"), std::string::npos) << lines.back();
    EXPECT_EQ(Errors(), Names{});
}

}  // namespace
