// The player record's calls into analytics, as the SDK layer's registration wires them.
#include <gtest/gtest.h>

#include "game/app/game_data_hooks.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/lanternby_analysis.h"
#include "game/sdk/sdk_center.h"
#include "sdk_fixture.h"

namespace {

using GameDataHooksTest = SdkFixture;

TEST_F(GameDataHooksTest, LevelsRepeatAsTheMakersChannelSaysAndTheLevelIdReachesIt) {
    EXPECT_TRUE(GameDataHooks::LevelsRepeatAtRandom());  // no SDK centre: random
    // The id goes straight into the channel's static LevelId, so no SDK centre or channel object
    // has to exist.
    GameDataHooks::SetAnalysisLevelId(7);
    EXPECT_EQ(LanternbyAnalysis::LevelId, 7);

    engine::SceneObject& host = world->CreateObject("SdkCenter");
    // Keeping the host inactive lets analysisMgr be set before the centre wakes. Activating it
    // then makes the centre the one the hook consults.
    host.SetActive(false);
    auto& manager = world->CreateObject("AnalysisManager").AddComponent<AnalysisManager>();
    auto& channel = world->CreateObject("Lanternby").AddComponent<LanternbyAnalysis>();
    channel.IsRandomLevel = LevelRandomType::kNormal;
    manager.analysesList.emplace_back(&channel);
    host.AddComponent<SdkCenter>().analysisMgr = engine::Ref<AnalysisManager>(&manager);
    host.SetActive(true);
    EXPECT_FALSE(GameDataHooks::LevelsRepeatAtRandom());
    // The hook asks the channel afresh on every call, so a changed setting shows at once, with
    // nothing registered again.
    channel.IsRandomLevel = LevelRandomType::kRandom;
    EXPECT_TRUE(GameDataHooks::LevelsRepeatAtRandom());
}

}  // namespace
