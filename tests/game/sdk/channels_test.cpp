/*
 * Checks two analytics channels by what leaves them: the Lanternby one posts records through the
 * fixture's fake transport, and the Farwind one calls a publisher SDK whose headless form lists
 * its calls. Both are placed in a manager's analysesList, and readiness is counted in the static
 * s_initCompleteCnt. Lanternby is ready as soon as Init returns, while Farwind waits for the SDK
 * to call back on a later frame. Each channel has a toggle, but Farwind's level reports ignore it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/farwind_analysis.h"
#include "game/sdk/headless_publisher_analytics_sdk.h"
#include "game/sdk/lanternby_analysis.h"
#include "sdk_fixture.h"

namespace {

using Pairs = std::vector<std::string>;

class LanternbyAnalysisTest : public SdkFixture {};

TEST_F(LanternbyAnalysisTest, StaticReportsFollowTheirTable) {
    LanternbyAnalysis::LoginInit();
    LanternbyAnalysis::LoginClick("3", "1");
    // LevelId is static and shared by the reports. Before it is set, parame falls back to the
    // first argument, 3; from here on the level reports carry 12.
    LanternbyAnalysis::LevelId = 12;
    LanternbyAnalysis::LoginClick("3", "1");
    LanternbyAnalysis::StartLevel("3", "1");
    LanternbyAnalysis::FinishLevel("3", "1", "2");
    LanternbyAnalysis::AdRewardIn("3", "1", "shop", "x");
    // The click joins place and item into paramd as "shop-buy", while AdRewardIn above sends only
    // the place and leaves its "x" out.
    LanternbyAnalysis::AdRewardClick("3", "1", "shop", "buy");
    // The two reports for a finished ad put their last argument in parame, so the level id 12 does
    // not appear in them.
    LanternbyAnalysis::KvtRewardAdDone("3", "1", "shop", "buy");
    LanternbyAnalysis::KvtInterstitialAdDone("3", "1", "win", "next");
    LanternbyAnalysis::InMinorSystem("s", "w", "f", "i");
    const std::vector<Pairs> expected = {
        {"actionId=1005", "moduleId=1000"},
        {"actionId=1006", "moduleId=1000", "parama=3", "paramb=1", "parame=3"},
        {"actionId=1006", "moduleId=1000", "parama=3", "paramb=1", "parame=12"},
        {"actionId=30001", "moduleId=30000", "parama=3", "paramb=1", "paramc=1", "parame=12"},
        {"actionId=30002", "moduleId=30000", "parama=3", "paramb=1", "paramc=2", "parame=12"},
        {"actionId=2001", "moduleId=2000", "parama=3", "paramb=1", "paramd=shop", "parame=12"},
        {"actionId=2002", "moduleId=2000", "parama=3", "paramb=1", "paramd=shop-buy", "parame=12"},
        {"actionId=2004", "moduleId=2000", "parama=3", "paramb=1", "paramc=1", "paramd=shop", "parame=buy"},
        {"actionId=2005", "moduleId=2000", "parama=3", "paramb=1", "paramc=1", "paramd=win", "parame=next"},
        {"actionId=6001", "moduleId=6000", "parama=s", "paramb=w", "paramc=f", "paramd=i"},
    };
    // The sizes must match before the loop, which reads one request for each expected entry.
    ASSERT_EQ(fake->Requests().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Record(i), expected[i]) << i;
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "插屏广告 win播放结束"));
}

TEST_F(LanternbyAnalysisTest, ReadyAtOnceAndForwardsOnlyOnMobileWithToggleOn) {
    auto& manager = world->CreateObject("M").AddComponent<AnalysisManager>();
    auto& channel = world->CreateObject("L").AddComponent<LanternbyAnalysis>();
    manager.analysesList.emplace_back(&channel);
    manager.Init();
    EXPECT_FLOAT_EQ(manager.InitProgress(), 1.0f);
    manager.RecordToLanternby("LevelMediator", EnumSameClassType::kOne, std::nullopt);
    EXPECT_TRUE(fake->Requests().empty());  // a desktop build
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    channel.toggle = false;
    // The platform no longer stands in the way, so this call shows that the toggle alone is enough
    // to stop the record.
    manager.RecordToLanternby("LevelMediator", EnumSameClassType::kOne, std::nullopt);
    EXPECT_TRUE(fake->Requests().empty());
    channel.toggle = true;
    manager.RecordToLanternby("LevelMediator", EnumSameClassType::kOne, std::nullopt);
    ASSERT_EQ(fake->Requests().size(), 1u);
    EXPECT_EQ(Record(), (Pairs{"actionId=30001", "moduleId=30000"}));
}

class FarwindAnalysisTest : public SdkFixture {
  protected:
    FarwindAnalysisTest() {
        sdk = std::make_shared<HeadlessPublisherAnalyticsSdk>();
        // The channel reaches the SDK through this shared instance, so it is installed before any
        // Init call.
        IPublisherAnalyticsSdk::SetInstance(sdk);
        manager = &world->CreateObject("M").AddComponent<AnalysisManager>();
        channel = &world->CreateObject("F").AddComponent<FarwindAnalysis>();
        manager->analysesList.emplace_back(channel);
    }
    std::shared_ptr<HeadlessPublisherAnalyticsSdk> sdk;
    AnalysisManager* manager = nullptr;
    FarwindAnalysis* channel = nullptr;
};

TEST_F(FarwindAnalysisTest, ReadyOnlyWhenTheSdkCallsBack) {
    manager->Init();
    // The listener is registered before Initialize, so a ready call cannot come while nobody is
    // listening.
    EXPECT_EQ(sdk->Calls(), (std::vector<std::string>{"SetReadyListener", "Initialize"}));
    EXPECT_FLOAT_EQ(manager->InitProgress(), 0.0f);  // never inside Initialize
    Step();
    EXPECT_FLOAT_EQ(manager->InitProgress(), 1.0f);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "Farwind analytics ready"));
    Step(3);
    EXPECT_EQ(AnalysisManager::s_initCompleteCnt, 1);  // exactly once
}

TEST_F(FarwindAnalysisTest, ReadyAfterFramesOrNever) {
    sdk->ReadyAfterFrames(3);
    manager->Init();
    // A delay of 3 means ready on the third step: two steps leave the count at 0 and the next
    // makes it 1.
    Step(2);
    EXPECT_EQ(AnalysisManager::s_initCompleteCnt, 0);
    Step();
    EXPECT_EQ(AnalysisManager::s_initCompleteCnt, 1);

    auto never = std::make_shared<HeadlessPublisherAnalyticsSdk>();
    never->ReadyAfterFrames(HeadlessPublisherAnalyticsSdk::kNeverReady);
    IPublisherAnalyticsSdk::SetInstance(never);
    // Init looks up the instance again, so the same channel now waits on the SDK that never calls
    // back. The count stays at the 1 left by the first SDK.
    channel->Init();
    Step(10);
    EXPECT_EQ(AnalysisManager::s_initCompleteCnt, 1);
}

TEST_F(FarwindAnalysisTest, LevelsReachTheSdkWhateverTheToggle) {
    channel->toggle = false;
    manager->StartMission(4, {{"missionStartedType", std::string("new")}, {"missionName", std::string("L4")}});
    manager->FinishMission();
    manager->FailMission();
    // With the toggle off, a tracked event and a custom event add nothing to the SDK's calls,
    // which hold just the three level reports.
    manager->TrackEvt("tap");
    manager->CustomEvent("bonus", {});
    EXPECT_EQ(sdk->Calls(), (std::vector<std::string>{"LevelStarted 4", "LevelCompleted 4", "LevelFailed 4"}));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "=========Farwind上报关卡开始  4"));
    EXPECT_FALSE(console().Contains(engine::LogLevel::Info, "===AAA  tap"));
    // The toggle is read on each report, so switching it on takes effect without another Init.
    channel->toggle = true;
    manager->TrackEvt("tap");
    manager->CustomEvent("bonus", {});
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "===AAA  tap"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "=========Farwind上报自定义事件: bonus"));
}

}  // namespace
