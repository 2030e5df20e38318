/*
 * Describes the SDK layer's components and their fields to the type registry, then fills the hooks
 * through which the framework and the player record reach analytics. The hooks look up their
 * singletons when called, not during registration, so those objects need not exist yet when this
 * runs.
 */
#include "game/sdk/register_game_sdk_types.h"

#include "framework/app/app_hooks.h"
#include "game/app/game_data_hooks.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/ad_sdk.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/analysis_mgr.h"
#include "game/sdk/farwind_analysis.h"
#include "game/sdk/headless_ad_sdk.h"
#include "game/sdk/lanternby_analysis.h"
#include "game/sdk/publisher_glue.h"
#include "game/sdk/sdk_center.h"

// Each base is registered ahead of the types that name it through Base; keep a new channel or ad
// unit in that order. The hooks are plain assignments, so they replace whatever was set before.
void RegisterGameSdkTypes(engine::TypeRegistry& types) {
    types.Component<AnalysisMgr>("AnalysisMgr");
    types.Component<BaseAnalysis>("BaseAnalysis").Field("toggle", &BaseAnalysis::toggle);
    // toggle is listed on BaseAnalysis only; a channel names its base here and adds just the
    // fields it declares itself.
    types.Component<LanternbyAnalysis>("LanternbyAnalysis")
        .Base<BaseAnalysis>()
        .Field("IsRandomLevel", &LanternbyAnalysis::IsRandomLevel);
    types.Component<FarwindAnalysis>("FarwindAnalysis").Base<BaseAnalysis>();
    types.Component<AnalysisManager>("AnalysisManager").Field("analysesList", &AnalysisManager::analysesList);

    // The abstract units register without a factory, so adapters' fields can name them.
    types.Component<BaseInterstitialAd>("BaseInterstitialAd")
        .Field("toggle", &BaseInterstitialAd::toggle)
        .Field("adId", &BaseInterstitialAd::adId);
    types.Component<BaseRewardAd>("BaseRewardAd")
        .Field("toggle", &BaseRewardAd::toggle)
        .Field("adId", &BaseRewardAd::adId)
        .Field("isFinish", &BaseRewardAd::isFinish);
    types.Component<BaseBannerAd>("BaseBannerAd")
        .Field("toggle", &BaseBannerAd::toggle)
        .Field("adId", &BaseBannerAd::adId);
    types.Component<AdSdk>("AdSdk")
        .Field("interstitialAd", &AdSdk::interstitialAd)
        .Field("rewardAd", &AdSdk::rewardAd)
        .Field("bannerAd", &AdSdk::bannerAd);
    types.Component<EmptyAdSdk>("EmptyAdSdk").Base<AdSdk>();
    types.Component<HeadlessAdSdk>("HeadlessAdSdk").Base<AdSdk>();
    // loaded, loadSucceeds and failShow come from the HeadlessPlayUnit template, which is not
    // registered itself, so the interstitial and reward units each list them.
    types.Component<HeadlessInterstitialAd>("HeadlessInterstitialAd")
        .Base<BaseInterstitialAd>()
        .Field("loaded", &HeadlessInterstitialAd::loaded)
        .Field("loadSucceeds", &HeadlessInterstitialAd::loadSucceeds)
        .Field("failShow", &HeadlessInterstitialAd::failShow);
    types.Component<HeadlessRewardAd>("HeadlessRewardAd")
        .Base<BaseRewardAd>()
        .Field("loaded", &HeadlessRewardAd::loaded)
        .Field("loadSucceeds", &HeadlessRewardAd::loadSucceeds)
        .Field("failShow", &HeadlessRewardAd::failShow);
    types.Component<HeadlessBannerAd>("HeadlessBannerAd")
        .Base<BaseBannerAd>()
        .Field("loaded", &HeadlessBannerAd::loaded)
        .Field("loadSucceeds", &HeadlessBannerAd::loadSucceeds)
        .Field("failShow", &HeadlessBannerAd::failShow);
    types.Component<AdManager>("AdManager")
        .Field("adSdk", &AdManager::adSdk)
        .Field("interstitialTime", &AdManager::interstitialTime)
        .Field("interstitialNum", &AdManager::interstitialNum)
        .Field("startLv", &AdManager::startLv);
    types.Component<SdkCenter>("SdkCenter")
        .Field("analysisMgr", &SdkCenter::analysisMgr)
        .Field("adMgr", &SdkCenter::adMgr);
    types.Component<KvtPauseGameMusic>("KvtPauseGameMusic");
    types.Component<KvtRVButton>("KvtRVButton");

    // Taken by reference, so the assignments below change the shared hooks object and not a copy.
    AppHooks& hooks = AppHooks::Get();
    // VersionUpdateProxy throws std::invalid_argument when "parama" comes without "paramb", and
    // nothing here catches it, so the exception passes on to the hook's caller.
    hooks.versionUpdateProxy = [](const AppHooks::AnalysisArgs& args) {
        AnalysisMgr::Instance()->VersionUpdateProxy(args);
    };
    hooks.updateBaseMediator = [](const AppHooks::AnalysisArgs& args) {
        AnalysisMgr::Instance()->UpdateBaseMediator(args);
    };
    hooks.addEvtListenerEvent = [] { AnalysisMgr::Instance()->AddEvtListenerEvent(); };

    // The player record asks analytics how levels repeat and tells it the level chosen.
    GameDataHooks& record = GameDataHooks::Get();
    // The answer is worked out on each call, so it follows whatever SdkCenter and manager are
    // present at that moment.
    record.levelsRepeatAtRandom = [] {
        SdkCenter* centre = SdkCenter::Instance();
        AnalysisManager* analysis = centre != nullptr ? centre->analysisMgr.Get() : nullptr;
        // The null test has to come first, since the second half calls into the manager. Without
        // an SdkCenter or an assigned manager the answer is true, so levels repeat at random by
        // default.
        return analysis == nullptr || analysis->ToggleLevelRandom(true) == LevelRandomType::kRandom;
    };
    // The id goes into a static, so this works with no channel object present. It affects records
    // built afterwards, and setting 0 brings the reports back to the big level they are given.
    record.setAnalysisLevelId = [](int levelId) { LanternbyAnalysis::LevelId = levelId; };
}
