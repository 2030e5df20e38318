#pragma once
// AdManager: what the game asks of advertising. It forwards loads, shows and readiness queries to its adapter
// and paces interstitials by level (every interstitialNum levels from startLv) or, with interstitialNum 0 or
// less, by game time (more than interstitialTime seconds since RecordInterAdTime). Every "not shown" outcome
// of a paced show calls the close callback with "" at once, so a caller can always go on from it.
//
//   SdkCenter::Instance()->adMgr->ShowInterstitialAdByLimit([](const std::string&) { next(); }, level, "win");
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/sdk/ad_sdk.h"

class AdManager : public engine::Component {
  public:
    engine::Ref<AdSdk> adSdk;
    float interstitialTime = 15;
    int interstitialNum = 2;
    float m_recordTime = 0;
    int startLv = 0;

    void Init();
    void LoadBanner(const std::string& tag);
    void ShowBanner(bool visible, const std::string& tag);
    void LoadInterstitialAd(AdCallback loadSuccessCallback, const std::string& tag);
    void LoadRewardAd(AdCallback loadSuccessCallback, const std::string& tag);
    void SetInterstitialAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt);
    void SetRewardAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt);
    // Without an adapter the close callback gets "" at once.
    void ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag);
    void ShowRewardAd(AdCallback closeAdCallback, const std::string& tag);
    bool InterstitialIsLoaded(const std::string& tag);
    bool RewardedIsLoaded(const std::string& tag);

    void ShowInterstitialAdByLimit(AdCallback closeAdCallback, int level, const std::string& tag);
    void ShowInterstitialAdByTime(AdCallback closeAdCallback, const std::string& tag);
    void RecordInterAdTime();
};
