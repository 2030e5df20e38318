// The scene flow on whole runs: from "start" into the bar, then to the next level, the same level again
// and back to "login", each through the empty scene "example".
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "framework/app/sound_mgr.h"
#include "framework/app/ui_manager.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/game_views.h"
#include "game/app/views/loading_mediator.h"
#include "tests/apps/play_run.h"

namespace {

class GameFlowTest : public PlayRunTest {
  protected:
    // A run into the bar: the level scene loaded from the game start.
    void IntoTheBar() {
        Start();
        ASSERT_TRUE(RunUntilLoaded("bar_01"));
        ASSERT_EQ(scenesLoaded, (Names{"loader", "init", "start", "bar_01"}));
        // What the bar's scene holds when it is shown, and whether it is still there when "example" is in.
        onSceneLoaded = [this](const std::string& name) {
            if (name == "example") barLeftAtExample = world->FindObject("IdleMgr") != nullptr;
        };
        ASSERT_NE(world->FindObject("IdleMgr"), nullptr);
    }
    bool barLeftAtExample = true;
};

TEST_F(GameFlowTest, TheStartEntersTheFirstLevel) {
    Start();
    ASSERT_TRUE(RunUntilLoaded("bar_01"));
    EXPECT_EQ(Errors(), Names{});
    EXPECT_EQ(Count("开关管理"), 5u);
    EXPECT_EQ(Count("lvid:10001"), 1u);
    EXPECT_EQ(world->FindObject("GameStart"), nullptr);  // freed with the start scene
    // The player record was first made by the entry, so its preference publication reached the scene flow.
    EXPECT_TRUE(SoundMgr::Instance()->PlayAudio("button", 1, false));
}

TEST_F(GameFlowTest, TryNextSavesTheNextCounterAndLoadsItsLevelThroughTheEmptyScene) {
    ASSERT_NO_FATAL_FAILURE(IntoTheBar());
    GameData::Instance().SetCurId(3);
    float value = 0;
    engine::tween::Tween running = engine::tween::Value(0, 1, 5.0f, [&](float v) { value = v; });
    GameCtxEvtManager::PubEvt("TryNext", std::any{});
    EXPECT_FALSE(running.IsActive());  // every tween of the library is killed
    ASSERT_TRUE(RunUntilLoaded("bar_01", 2));
    EXPECT_EQ(Names(scenesLoaded.begin() + 4, scenesLoaded.end()), (Names{"example", "bar_01"}));
    EXPECT_FALSE(barLeftAtExample);
    EXPECT_EQ(GameData::Instance().GetCurId(), 4);
    EXPECT_EQ(engine::Preferences::GetInt("curId"), 4);
    EXPECT_EQ(Count("GameManager.OnSceneLoaded"), 1u);
    EXPECT_EQ(LoadingMediator::Current(), nullptr);  // every view closed
    EXPECT_EQ(Errors(), Names{});
}

TEST_F(GameFlowTest, TryAgainReloadsTheSavedLevel) {
    ASSERT_NO_FATAL_FAILURE(IntoTheBar());
    const int counter = GameData::Instance().GetCurId();
    GameCtxEvtManager::PubEvt("TryAgain", std::any{});
    ASSERT_TRUE(RunUntilLoaded("bar_01", 2));
    EXPECT_EQ(Names(scenesLoaded.begin() + 4, scenesLoaded.end()), (Names{"example", "bar_01"}));
    EXPECT_FALSE(barLeftAtExample);
    EXPECT_EQ(GameData::Instance().GetCurId(), counter);
    EXPECT_EQ(Count("GameManager.OnSceneLoaded"), 1u);
    EXPECT_EQ(Errors(), Names{});
}

TEST_F(GameFlowTest, TryBackEndsInLoginWithEveryViewClosedAndNoIdleView) {
    ASSERT_NO_FATAL_FAILURE(IntoTheBar());
    GameCtxEvtManager::PubEvt("TryBack", std::any{});
    ASSERT_TRUE(RunUntilLoaded("login"));
    EXPECT_EQ(Names(scenesLoaded.begin() + 4, scenesLoaded.end()), (Names{"example", "login"}));
    EXPECT_EQ(Count("GameManager.OnSceneLoaded"), 1u);
    EXPECT_EQ(LoadingMediator::Current(), nullptr);
    EXPECT_FALSE(Game::GameViews::s_idleView->uiObj && Game::GameViews::s_idleView->uiObj->activeInHierarchy());
    // The handler stays subscribed until the next change of level: a later load runs it again.
    engine::Scenes::Load("example");
    world->Step(Nightbar::FrameDt());
    EXPECT_EQ(Count("GameManager.OnSceneLoaded"), 2u);
    EXPECT_EQ(Errors(), Names{});
}

}  // namespace
