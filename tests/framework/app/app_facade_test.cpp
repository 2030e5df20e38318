/*
 * Checks the start-up of the application facade and how it registers and removes mediators,
 * windows and proxies. The fixture's observer writes each notification name to road, and
 * StepMediator writes down its set-up calls, so tests compare whole sequences and an extra or
 * misplaced step fails. The facade is a single shared instance set up by the first call of
 * Instance(), which is why hooks have to be in place before that call. AppFixture resets the
 * class-wide state around each test.
 */
#include "framework/app/app_facade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/network.h"
#include "framework/app/app_hooks.h"
#include "framework/app/battle_enums.h"
#include "framework/app/game_mediator.h"
#include "framework/app/request_core.h"
#include "framework/app/setting_proxy.h"
#include "framework/app/version_update_proxy.h"

namespace {

using engine::LogLevel;

// Notes the order of the three set-up hooks in steps instead of doing any work; an empty steps
// shows that registration stopped before them.
class StepMediator : public Game::GameMediator {
  public:
    using GameMediator::GameMediator;
    void InitData() override { steps.push_back("InitData"); }
    void BindUIData() override { steps.push_back("BindUIData"); }
    void BindUIEvent() override { steps.push_back("BindUIEvent"); }
    std::vector<std::string> steps;
};

class AppFacadeTest : public AppFixture {
  protected:
    AppFacadeTest() {
        // Runs after the base constructor has done its reset, and before any facade exists, so the
        // road is complete from the first notification.
        Facade::SetObserver([this](const std::string& n) { road.push_back(n); });
    }
    std::vector<std::string> road;
};

TEST_F(AppFacadeTest, InitialisesProxiesCommandsAndRequestValuesOnce) {
    int begins = 0;
    // Set before the first Instance(), which calls it during set-up. The second Instance() below
    // must not run the set-up again, so the count stays at 1.
    AppHooks::Get().recordBeginTime = [&] { ++begins; };
    Game::AppFacade& facade = Game::AppFacade::Instance();
    EXPECT_EQ(&facade, &Game::AppFacade::Instance());
    // The base class hands out the same object; the cast makes both sides the same pointer type.
    EXPECT_EQ(&Facade::Instance(), static_cast<Facade*>(&facade));
    EXPECT_EQ(console().Count(LogLevel::Warning, "InitializeFacade"), 1u);
    EXPECT_EQ(begins, 1);
    // The exact count, together with the names, shows that nothing else is registered; the
    // commands below are checked the same way.
    EXPECT_EQ(facade.ProxyCount(), 2u);
    EXPECT_TRUE(facade.HasProxy("VersionUpdateProxy"));
    EXPECT_TRUE(facade.HasProxy("SettingProxy"));
    EXPECT_EQ(facade.CommandCount(), 5u);
    for (const char* name :
         {"AppFacade.StartUp", "GameConfigRequest", "startCheckUpdate", "checkUpdateFinish", "enterGame"})
        EXPECT_TRUE(facade.HasCommand(name)) << name;
    EXPECT_FALSE(Game::RequestCore::REQUEST_GAMEKEY.empty());
    EXPECT_EQ(Game::RequestCore::REQUEST_SERVER_FLAG_ID, "10000");
    EXPECT_EQ(Game::RequestCore::PRODUCT_ID, 10000);
}

// Code that asks the base class too early creates a plain facade. The application facade then
// takes its place, and later calls through the base reach the new one. After that, plain is used
// only for its address.
TEST_F(AppFacadeTest, ReplacesAPlainFacadeMadeBefore) {
    Facade& plain = Facade::Instance();
    Game::AppFacade& app = Game::AppFacade::Instance();
    EXPECT_NE(static_cast<Facade*>(&app), &plain);
    EXPECT_EQ(&Facade::Instance(), static_cast<Facade*>(&app));
}

TEST_F(AppFacadeTest, OfflineRoadGoesStraightToEnterGame) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Game::AppFacade::Instance().StartUp();
    // Without a network, GameConfigRequest is left out altogether, so the game can still be
    // entered.
    EXPECT_EQ(road, (std::vector<std::string>{"AppFacade.StartUp", "enterGame"}));
}

TEST_F(AppFacadeTest, OnlineRoadAsksForTheConfigFirst) {
    // Mobile data counts as online. The update commands are registered too, but the exact
    // comparison shows that neither is sent on this road.
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Game::AppFacade::Instance().StartUp();
    EXPECT_EQ(road, (std::vector<std::string>{"AppFacade.StartUp", "GameConfigRequest", "enterGame"}));
}

TEST_F(AppFacadeTest, GameMediatorRegistersInOrderAndLogs) {
    auto& facade = Game::AppFacade::Instance();
    auto m = std::make_shared<StepMediator>("Steps");
    EXPECT_TRUE(facade.RegisterMediator(m));
    // All three hooks have run by the time RegisterMediator returns: data first, then the UI that
    // shows it, then the events.
    EXPECT_EQ(m->steps, (std::vector<std::string>{"InitData", "BindUIData", "BindUIEvent"}));
    EXPECT_TRUE(console().Contains(LogLevel::Info, "OnRegister GameMediator:Steps"));
    facade.RemoveMediator("Steps");
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Remove GameMediator:Steps"));
}

// An empty name falls back to the default, whether or not a view is passed, so unnamed mediators
// all share one name and would collide if registered together.
TEST_F(AppFacadeTest, MediatorNames) {
    EXPECT_EQ(Game::GameMediator().MediatorName(), "Mediator");
    EXPECT_EQ(Game::GameMediator("").MediatorName(), "Mediator");
    EXPECT_EQ(Game::GameMediator("", std::any{}).MediatorName(), "Mediator");
    EXPECT_EQ(Game::GameMediator("Shop").MediatorName(), "Shop");
}

TEST_F(AppFacadeTest, ViewWithoutBinderIsRegisteredButNotMapped) {
    auto& facade = Game::AppFacade::Instance();
    // This window has no ViewBinder, and a view entry is keyed by the binder. Registration still
    // succeeds, but nothing is mapped.
    engine::SceneObject& window = world->CreateObject("Plain");
    auto m = std::make_shared<StepMediator>("W", engine::Ref<engine::SceneObject>(window));
    EXPECT_TRUE(facade.RegisterMediator(m));
    EXPECT_EQ(facade.ViewCount(), 0u);
}

TEST_F(AppFacadeTest, ViewComponentOfAnotherTypeIsRefused) {
    auto& facade = Game::AppFacade::Instance();
    // A view component may be empty or a scene object reference. Any other type is refused before
    // the set-up hooks run, and the error names the mediator.
    auto m = std::make_shared<StepMediator>("W", std::string("not an object"));
    EXPECT_FALSE(facade.RegisterMediator(m));
    EXPECT_FALSE(facade.HasMediator("W"));
    EXPECT_TRUE(m->steps.empty());
    EXPECT_TRUE(console().Contains(LogLevel::Error, "W"));
}

// RemoveView used to keep its entry, so a stale key could alias a later binder.
TEST_F(AppFacadeTest, RemoveViewErasesItsEntryAndSparesANewerMediator) {
    auto& facade = Game::AppFacade::Instance();
    engine::SceneObject& window = world->CreateObject("Win");
    auto& binder = Lum::ViewBinder::Create(window);
    auto first = std::make_shared<StepMediator>("W", engine::Ref<engine::SceneObject>(window));
    ASSERT_TRUE(facade.RegisterMediator(first));
    EXPECT_EQ(facade.ViewMediator(binder), first);
    // Removes both the view entry and the mediator registered for it.
    facade.RemoveView(binder);
    EXPECT_EQ(facade.ViewCount(), 0u);
    EXPECT_FALSE(facade.HasMediator("W"));

    // A plain registration under the name now is not the window's: a second RemoveView leaves it alone.
    auto other = std::make_shared<StepMediator>("W");
    facade.RegisterMediator(other);
    // The binder has no entry any more, so RemoveView finds nothing to remove. It must not fall
    // back on the name "W", which now belongs to other.
    facade.RemoveView(binder);
    EXPECT_EQ(facade.RetrieveMediator("W"), other);
}

TEST_F(AppFacadeTest, DuplicateNameGetsNoViewEntry) {
    auto& facade = Game::AppFacade::Instance();
    facade.RegisterMediator(std::make_shared<StepMediator>("W"));
    engine::SceneObject& window = world->CreateObject("Win");
    // With a binder the window could be mapped, so the missing view entry comes from the refused
    // name and not from a missing binder.
    Lum::ViewBinder::Create(window);
    auto second = std::make_shared<StepMediator>("W", engine::Ref<engine::SceneObject>(window));
    EXPECT_FALSE(facade.RegisterMediator(second));
    EXPECT_EQ(facade.ViewCount(), 0u);
    EXPECT_TRUE(second->steps.empty());
}

TEST_F(AppFacadeTest, GlobalMediators) {
    auto& facade = Game::AppFacade::Instance();
    auto g = std::make_shared<StepMediator>("G");
    EXPECT_TRUE(facade.RegisterGlobalMediator(g));
    EXPECT_FALSE(facade.RegisterGlobalMediator(std::make_shared<StepMediator>("G")));
    EXPECT_EQ(facade.RemoveGlobalMediator("G"), g);
    EXPECT_FALSE(facade.HasMediator("G"));
    EXPECT_EQ(facade.RemoveGlobalMediator("G"), nullptr);
    // The two errors match the two calls that fail: registering "G" twice and removing it when it
    // is already gone.
    EXPECT_EQ(console().Count(LogLevel::Error), 2u);
}

TEST_F(AppFacadeTest, ProxiesCarryTheirNames) {
    auto& facade = Game::AppFacade::Instance();
    // RetrieveProxy returns the base type, so the cast also checks the class: it gives null if
    // another proxy is stored under the name.
    auto version =
        std::dynamic_pointer_cast<Game::VersionUpdateProxy>(facade.RetrieveProxy("VersionUpdateProxy"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(Game::VersionUpdateProxy::META_FEATURE, "feature_r0");
    EXPECT_FALSE(version->Data().has_value());
    auto setting = std::dynamic_pointer_cast<SettingProxy>(facade.RetrieveProxy("SettingProxy"));
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(SettingProxy::PLAY_SHAKE_KEY, "PLAY_SHAKE_KEY");
}

// The operator yields a bool, not the shared bits. 3 has bits 0 and 1 and meets DIE, while 4 has
// only bit 2 and does not. NONE is 1, not 0, so an empty mask does not equal it.
TEST(BattleFlag, AndIsTrueWhenMaskAndFlagShareABit) {
    EXPECT_EQ(EnumBattleFlag::NONE.value, 1);
    EXPECT_TRUE(std::int64_t{3} & EnumBattleFlag::DIE);
    EXPECT_FALSE(std::int64_t{4} & EnumBattleFlag::DIE);
    EXPECT_TRUE((std::int64_t{1} << 16) & EnumBattleFlag::DEFENSE);
}

}  // namespace
