/*
 * Checks how ad requests travel from the manager through an adapter to the ad units, and which tag
 * the caller's close callback gets back. The fixture wires one manager to one adapter with three
 * headless units, and closes gathers the tags in order of arrival. A request the manager turns
 * down closes at once with an empty tag, while an ad that was shown closes on a later frame. The
 * last tests cover the SDK centre, a single instance that initialises the ad adapter when it
 * wakes.
 */
#include "game/sdk/ad_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sdk/headless_ad_sdk.h"
#include "game/sdk/publisher_glue.h"
#include "game/sdk/sdk_center.h"
#include "sdk_fixture.h"

namespace {

class AdManagerTest : public SdkFixture {
  protected:
    AdManagerTest() {
        manager = &world->CreateObject("AdManager").AddComponent<AdManager>();
        engine::SceneObject& adapterObject = world->CreateObject("Adapter");
        adapter = &adapterObject.AddComponent<HeadlessAdSdk>();
        interstitial = &adapterObject.AddComponent<HeadlessInterstitialAd>();
        reward = &adapterObject.AddComponent<HeadlessRewardAd>();
        banner = &adapterObject.AddComponent<HeadlessBannerAd>();
        adapter->interstitialAd = engine::Ref<BaseInterstitialAd>(interstitial);
        adapter->rewardAd = engine::Ref<BaseRewardAd>(reward);
        adapter->bannerAd = engine::Ref<BaseBannerAd>(banner);
        manager->adSdk = engine::Ref<AdSdk>(adapter);
    }
    // The callback captures the fixture, so it may only run while the test is alive.
    AdCallback Close() {
        return [this](const std::string& tag) { closes.push_back(tag); };
    }
    AdManager* manager = nullptr;
    HeadlessAdSdk* adapter = nullptr;
    HeadlessInterstitialAd* interstitial = nullptr;
    HeadlessRewardAd* reward = nullptr;
    HeadlessBannerAd* banner = nullptr;
    std::vector<std::string> closes;
};

TEST_F(AdManagerTest, WithoutAnAdapterShowsCloseAtOnce) {
    // With an empty Ref the manager answers the request itself: the close callback gets an empty
    // tag, not the caller's "x" or "y", before the call returns.
    manager->adSdk = {};
    manager->ShowRewardAd(Close(), "x");
    manager->ShowInterstitialAd(Close(), "y");
    EXPECT_EQ(closes, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(manager->RewardedIsLoaded("x"));
    EXPECT_FALSE(manager->InterstitialIsLoaded("x"));
    manager->ShowRewardAd(nullptr, "x");  // no callback: nothing to call
}

TEST_F(AdManagerTest, LevelPacingShowsEveryNthLevelFromTheStart) {
    manager->startLv = 3;
    manager->interstitialNum = 2;
    // With start 3 and spacing 2, level 5 lies 2 past the start and shows, level 4 lies 1 past it
    // and does not, and level 2 comes before the start.
    for (int level : {2, 3, 4, 5, 6, 7}) manager->ShowInterstitialAdByLimit(Close(), level, "lv");
    EXPECT_EQ(interstitial->shows, (std::vector<std::string>{"lv", "lv", "lv"}));  // 3, 5, 7
    EXPECT_EQ(closes, (std::vector<std::string>{"", "", ""}));                     // 2, 4, 6 at once
    // Until this step only the three refused requests have closed. The three shown ads close
    // during it, which brings the total to six and puts their tag last.
    Step();
    EXPECT_EQ(closes.size(), 6u);
    EXPECT_EQ(closes.back(), "lv");
}

TEST_F(AdManagerTest, TimePacingIsStrictAndComesBeforeReadiness) {
    // With interstitialNum at 0, ShowInterstitialAdByLimit goes by elapsed time, and the level
    // number 5 plays no part.
    manager->interstitialNum = 0;
    manager->interstitialTime = 1;
    manager->ShowInterstitialAdByLimit(Close(), 5, "lv");  // within a second of the start
    EXPECT_EQ(closes, (std::vector<std::string>{""}));
    // The elapsed time must exceed interstitialTime. 50 steps of 0.02 s give exactly 1 s and are
    // still refused; the 51st gives 1.02 s and passes.
    Step(50, 0.02);  // exactly 1 s of game time
    manager->ShowInterstitialAdByTime(Close(), "t");
    EXPECT_EQ(interstitial->shows.size(), 0u);
    Step(1, 0.02);
    manager->ShowInterstitialAdByLimit(Close(), 5, "lv");
    EXPECT_EQ(interstitial->shows, (std::vector<std::string>{""}));  // the time path passes tag ""
    // Recording starts the waiting period again at the current game time of 1.02 s, so the request
    // right after it is refused and the count of shows stays at 1.
    manager->RecordInterAdTime();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "===AAA重置插屏广告时间  1.02"));
    manager->ShowInterstitialAdByTime(Close(), "t");
    EXPECT_EQ(interstitial->shows.size(), 1u);
}

TEST_F(AdManagerTest, NotLoadedMeansNotShown) {
    interstitial->loaded = false;
    // The same refusal is reached three ways: with the default interstitialNum, with it at 0, and
    // through ShowInterstitialAdByTime. Each closes with an empty tag and none reaches the unit.
    manager->ShowInterstitialAdByLimit(Close(), 0, "a");
    manager->interstitialNum = 0;
    Step(60);
    manager->ShowInterstitialAdByLimit(Close(), 0, "a");
    manager->ShowInterstitialAdByTime(Close(), "a");
    EXPECT_EQ(closes, (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(interstitial->shows.empty());
}

TEST_F(AdManagerTest, HeadlessUnitsCallBackOnALaterFrame) {
    std::vector<std::string> events;
    manager->SetRewardAdCallback([&](const std::string& t) { events.push_back("start " + t); },
                                 [&](const std::string& t) { events.push_back("end " + t); },
                                 [&](const std::string& t) { events.push_back("click " + t); });
    // isFinish is read inside the close callback. The recorded " done" shows that the unit sets it
    // before closing, so a caller can decide there whether to grant the reward.
    manager->ShowRewardAd([&](const std::string& t) { events.push_back("close " + t + (reward->isFinish ? " done" : "")); },
                          "shop");
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"start shop", "end shop", "close shop done"}));

    // A failed show does not wait for a frame: the close arrives inside the call, with an empty
    // tag in place of "shop".
    reward->failShow = true;
    manager->ShowRewardAd(Close(), "shop");
    EXPECT_EQ(closes, (std::vector<std::string>{""}));

    reward->loaded = false;
    std::string loadedTag;
    // Loading finishes on a later frame. The unit is still not ready right after the call, and one
    // step later the callback has its tag and the unit is ready.
    manager->LoadRewardAd([&](const std::string& t) { loadedTag = t; }, "r1");
    EXPECT_FALSE(manager->RewardedIsLoaded("r1"));
    Step();
    EXPECT_EQ(loadedTag, "r1");
    EXPECT_TRUE(manager->RewardedIsLoaded("r1"));

    manager->LoadBanner("b");
    manager->ShowBanner(true, "b");
    manager->ShowBanner(false, "b");
    EXPECT_EQ(banner->loads, (std::vector<std::string>{"b"}));
    EXPECT_EQ(banner->visibility.size(), 2u);
    // The first half of each recorded pair is the flag given to ShowBanner, so the last entry is
    // the request to hide.
    EXPECT_FALSE(banner->visibility.back().first);
}

TEST_F(AdManagerTest, AnAdapterWithoutTheUnitDoesNothing) {
    // The adapter is present here and only its unit is unset. In that case the close callback is
    // not called at all, unlike the case with no adapter.
    adapter->interstitialAd = {};
    manager->ShowInterstitialAd(Close(), "x");
    EXPECT_TRUE(closes.empty());
    EXPECT_FALSE(manager->InterstitialIsLoaded("x"));
}

class SdkCenterTest : public SdkFixture {};

TEST_F(SdkCenterTest, InitialisesItsManagersOnceAndSurvivesADuplicate) {
    auto& ads = world->CreateObject("AdManager").AddComponent<AdManager>();
    auto& adapter = world->CreateObject("Adapter").AddComponent<HeadlessAdSdk>();
    ads.adSdk = engine::Ref<AdSdk>(&adapter);
    auto& analysis = world->CreateObject("AnalysisManager").AddComponent<AnalysisManager>();
    EXPECT_FALSE(SdkCenter::Alive());
    {
        engine::BuildScope scope(*world);  // fields are set before the centre wakes, as a scene load does
        auto& center = world->CreateObject("SdkCenter").AddComponent<SdkCenter>();
        center.analysisMgr = engine::Ref<AnalysisManager>(&analysis);
        center.adMgr = engine::Ref<AdManager>(&ads);
    }
    // Leaving the scope above wakes the centre with both references in place, so the adapter has
    // been initialised by now, without a step.
    ASSERT_TRUE(SdkCenter::Alive());
    EXPECT_EQ(adapter.initCalls, 1);
    EXPECT_TRUE(SdkCenter::Instance()->HaveAdStatus());
    SdkCenter* first = SdkCenter::Instance();
    // The later centre does not take over Instance(), so pointers to the first one stay valid.
    world->CreateObject("Second").AddComponent<SdkCenter>();
    Step();
    EXPECT_EQ(SdkCenter::Instance(), first);
    EXPECT_EQ(adapter.initCalls, 1);
}

TEST_F(SdkCenterTest, WithoutAnAdManagerThereIsNoAdStatus) {
    auto& center = world->CreateObject("SdkCenter").AddComponent<SdkCenter>();
    EXPECT_FALSE(center.HaveAdStatus());
    EXPECT_FALSE(RookfieldAdSdk::Instance()->IsRVReady());
    bool called = false;
    // With no ad ready, ShowRVAd returns without calling its callback.
    RookfieldAdSdk::Instance()->ShowRVAd("x", [&](bool) { called = true; });
    EXPECT_FALSE(called);
    // Pins the numeric value, so that reordering the enum is noticed.
    EXPECT_EQ(KvtRVButton::RVResult::Cancel, 3);
}

}  // namespace
