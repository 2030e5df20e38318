#pragma once
// The abstract ad units an ad network implements, one per kind, and the callback they take. The system
// carries no concrete unit but the headless stand-ins (headless_ad_sdk.h).
#include <functional>
#include <string>
#include <utility>

#include "engine/core/component.h"

using AdCallback = std::function<void(const std::string&)>;

// What an interstitial and a reward unit both hold: their callbacks, their switch and the network's unit id.
class AdPlayUnitFields {
  public:
    AdCallback closeAdCallback;
    AdCallback loadSuccessCallback;
    AdCallback startPlayCallback;
    AdCallback endPlayCallback;
    AdCallback clickAdCallback;
    bool toggle = true;
    std::string adId;

    const AdCallback& StartPlayCallback() const { return startPlayCallback; }
    void StartPlayCallback(AdCallback callback) { startPlayCallback = std::move(callback); }
    const AdCallback& EndPlayCallback() const { return endPlayCallback; }
    void EndPlayCallback(AdCallback callback) { endPlayCallback = std::move(callback); }
    const AdCallback& ClickAdCallback() const { return clickAdCallback; }
    void ClickAdCallback(AdCallback callback) { clickAdCallback = std::move(callback); }
};

class BaseInterstitialAd : public engine::Component, public AdPlayUnitFields {
  public:
    const AdCallback& LoadSuccessCallback() const { return loadSuccessCallback; }
    void LoadSuccessCallback(AdCallback callback) { loadSuccessCallback = std::move(callback); }

    virtual void Init() = 0;
    virtual void ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag) = 0;
    virtual void LoadInterstitialAd(AdCallback loadSuccessCallback, const std::string& tag) = 0;
    virtual bool IsLoadInterstitialAd(const std::string& tag) = 0;
};

class BaseRewardAd : public engine::Component, public AdPlayUnitFields {
  public:
    bool isFinish = false;

    virtual void Init() = 0;
    virtual void ShowRewardAd(AdCallback closeAdCallback, const std::string& tag) = 0;
    virtual void LoadRewardAd(AdCallback loadSuccessCallback, const std::string& tag) = 0;
    virtual bool IsLoadRewardAd(const std::string& tag) = 0;
};

class BaseBannerAd : public engine::Component {
  public:
    bool toggle = true;
    std::string adId;

    virtual void Init() = 0;
    virtual void ShowBannerAd(bool visible, const std::string& tag) = 0;
    virtual void LoadBannerAd(const std::string& tag) = 0;
};
