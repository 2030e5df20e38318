// Begin and the real begin on the packed "Configurations" bundle: the order of the bar's parts, the first
// entry, the fallback to bar 1, and a loading view that outlives the manager.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/cross_ctx_evt_manager.h"
#include "tests/framework/app/ui_fixture.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Every hook and event writes to one log, so a test compares the whole begin sequence at once. The
// completion handed to closeLoading is stored instead of called, which splits the begin in two and
// lets a test act between the halves.
class IdleBeginTest : public UIFixture {
  protected:
    IdleBeginTest() {
        ResetIdleState();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        auto owned = std::make_unique<CountingStore>();
        // Taken before ownership moves to Preferences. The pointer is good for as long as this
        // store stays installed.
        store = owned.get();
        engine::Preferences::Install(std::move(owned));
        IBarFloor::Install(std::make_shared<RecordingFloor>(log));
        world->CreateObject("ProductMgr").AddComponent<RecordingProductMgr>().log = log;
        IdleHooks::Get().closeLoading = [this](std::function<void()> onClosed) {
            log->push_back("closeLoading");
            closeLoading = std::move(onClosed);
        };
        IdleHooks::Get().setCurMoney = [this](const mpz_class& money) { log->push_back("money " + money.get_str()); };
        IdleHooks::Get().showProductView = [this] { log->push_back("productView"); };
        Lum::CrossCtxEvtManager::AddEvtListener("idleLevelStart", Lum::EvtObjCallback([this](const std::any& body) {
                                                    log->push_back("idleLevelStart " +
                                                                   std::to_string(std::any_cast<int>(body)));
                                                }));
        // std::any_cast needs the exact type and throws on any other: the reward must be sent as a
        // 64-bit integer, the level above as an int.
        Lum::CrossCtxEvtManager::AddEvtListener("idleReward", Lum::EvtObjCallback([this](const std::any& body) {
                                                    log->push_back("idleReward " +
                                                                   std::to_string(std::any_cast<std::int64_t>(body)));
                                                }));
    }
    ~IdleBeginTest() override {
        // The world goes before the hooks are reset, while log and the other members that the
        // hooks write to still exist.
        world.reset();
        ResetIdleState();
    }
    // Adds a manager that has not begun; each test calls Begin itself.
    IdleMgr& AddIdle() {
        engine::SceneObject& host = world->CreateObject("IdleMgr");
        return host.AddComponent<IdleMgr>();
    }
    int Writes(const char* key = "sd_idle_1") const { return store->SetsOf(key); }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::function<void()> closeLoading;
    CountingStore* store = nullptr;
};

TEST_F(IdleBeginTest, TheFirstEntryBeginsInOrderPaysTheFirstRewardAndOpensProduction) {
    IdleMgr& idle = AddIdle();
    idle.Begin(1);
    ASSERT_TRUE(idle.Configuration);
    EXPECT_EQ(idle.Configuration->name(), "idle_001");
    EXPECT_EQ(idle.Configuration->ProductInfos()[2].Index, 2);
    EXPECT_EQ(idle.Configuration->WaiterInfos()[2].EmployPrice(), 600);
    EXPECT_EQ(idle.MaxLevel, 5);
    EXPECT_EQ(idle.UpgradeExp, 1000);
    EXPECT_FALSE(idle.IsBegan) << "the real begin waits for the loading view";
    EXPECT_EQ(*log, (std::vector<std::string>{"idleLevelStart 1", "closeLoading"}));
    EXPECT_EQ(Writes(), 0) << "Begin writes nothing";

    log->clear();
    // Plays the part of the loading view that has finished closing, and so runs the second half of
    // the begin.
    closeLoading();
    EXPECT_TRUE(idle.IsBegan);
    EXPECT_EQ(*log, (std::vector<std::string>{"buildings", "production", "customers", "idleReward 0", "money 150",
                                              "productView", "enter"}));
    // The reward, the production mode and the cleared first-entry flag together cost a single
    // write.
    EXPECT_EQ(Writes(), 1);
    EXPECT_FALSE(idle.Data->IsFirstEnter);
    idle.Begin(1);
    idle.DoRealBegin();
    EXPECT_EQ(Writes(), 1) << "a begun bar ignores both";

    // The same bar entered again: no reward, no production mode, nothing written.
    engine::Destroy(idle.object());
    // Destruction is deferred to the end of the frame, so this step removes the old manager before
    // the next one is added.
    Step();
    log->clear();
    IdleMgr& again = AddIdle();
    again.Begin(1);
    // The second Begin replaced the stored completion, so this runs the new manager's and not the
    // destroyed one's.
    closeLoading();
    // "production" is still set up, but "money 150", "productView" and "enter" belong to the first
    // entry and are missing here.
    EXPECT_EQ(*log, (std::vector<std::string>{"idleLevelStart 1", "closeLoading", "buildings", "production",
                                              "customers", "idleReward 0"}));
    EXPECT_EQ(Writes(), 1);
}

TEST_F(IdleBeginTest, AMissingConfigurationFallsBackToBarOne) {
    IdleMgr& idle = AddIdle();
    idle.Begin(7);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "加载配置失败：idle_007"));
    ASSERT_TRUE(idle.Configuration);
    EXPECT_EQ(idle.Configuration->name(), "idle_001");
    // The fallback borrows the configuration alone: the bar keeps its own number and its own
    // record key, so its progress is not mixed with that of bar 1.
    EXPECT_EQ(idle.ID, 7);
    EXPECT_EQ(idle.Data->Key(), "sd_idle_7");
    idle.Begin(8);
    EXPECT_EQ(idle.ID, 8) << "Begin may run again until the bar really begins";
    IdleMgr* other = &idle;
    (void)other;
    EXPECT_EQ(idle.LoadConfiguration(3)->name(), "idle_003");
    // The number is padded to at least three digits: 3 gives idle_003, while 1000 gives idle_1000,
    // which does not exist and falls back to idle_001.
    EXPECT_EQ(idle.LoadConfiguration(1000)->name(), "idle_001");
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "加载配置失败：idle_1000"));
}

TEST_F(IdleBeginTest, ADestroyedManagerIgnoresALateLoadingCompletion) {
    IdleMgr& idle = AddIdle();
    idle.Begin(2);
    engine::Destroy(idle.object());
    Step();
    log->clear();
    // Calling an empty std::function throws, so the test first makes sure that Begin handed over a
    // completion.
    ASSERT_TRUE(closeLoading);
    // The stored completion outlives its manager and has to notice that by itself: it must neither
    // log a step nor write the record of bar 2.
    closeLoading();
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(Writes("sd_idle_2"), 0);
}

// Without the bundle neither bar's configuration loads: the bar does not begin, and nothing crashes.
class IdleNoConfigurationTest : public IdleFixture {};

TEST_F(IdleNoConfigurationTest, WithoutAnyConfigurationTheBarDoesNotBegin) {
    bool closed = false;
    // Stays uncalled, since Begin gives up before it asks the loading view to close.
    IdleHooks::Get().closeLoading = [&](std::function<void()>) { closed = true; };
    IdleMgr& idle = AddIdle();
    idle.Begin(2);
    // The three errors trace the path: bar 2's own configuration is tried, then bar 1's as the
    // fallback, and then the begin is abandoned.
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "加载配置失败：idle_002"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "加载配置失败：idle_001"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "bar 2: no economy configuration, the bar does not begin"));
    EXPECT_FALSE(idle.IsBegan);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(engine::Preferences::HasKey("sd_idle_2"));
    // With no configuration there are no levels to look up, and the answer is zero instead of a
    // crash.
    EXPECT_EQ(idle.GetUpgradeExp(1), 0);
    idle.OnTableMoneyReward(nullptr, 1, 10);  // no crash without levels
}

}  // namespace
