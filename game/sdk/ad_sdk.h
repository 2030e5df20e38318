#pragma once
// AdSdk: the exchangeable ad adapter. It forwards to its units (set in the scene); a missing unit makes a show
// or load do nothing and a readiness query answer false. EmptyAdSdk is the adapter the sample content
// carries: no units, nothing ever shown.
#include <string>

#include "engine/core/ref.h"
#include "game/sdk/ad_units.h"

class AdSdk : public engine::Component {
  public:
    engine::Ref<BaseInterstitialAd> interstitialAd;
    engine::Ref<BaseRewardAd> rewardAd;
    engine::Ref<BaseBannerAd> bannerAd;

    virtual void Init() {}
    virtual void Dispose() {}
    virtual void ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag);
    virtual void ShowRewardAd(AdCallback closeAdCallback, const std::string& tag);
    virtual void ShowBanner(bool visible, const std::string& tag);
    virtual bool InterstitialIsLoaded(const std::string& tag);
    virtual bool RewardedIsLoaded(const std::string& tag);
    virtual void InterstitialLoaded(AdCallback loadSuccessCallback, const std::string& tag);
    virtual void RewardedLoaded(AdCallback loadSuccessCallback, const std::string& tag);
    virtual void BannerLoaded(const std::string& tag);
    virtual void SetInterstitialAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt);
    virtual void SetRewardAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt);
};

class EmptyAdSdk : public AdSdk {
  public:
    void Init() override {}
};
