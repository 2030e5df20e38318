#pragma once
// The stand-in ad network: an adapter and three units that never draw anything. Each unit records what it was
// asked; a successful load marks the unit loaded and calls back with the tag on a later frame, and a
// successful show calls start, end and then close with the tag on a later frame (the reward unit sets
// isFinish first). A failing show calls close with "" at once.
//
//   auto& unit = obj.AddComponent<HeadlessInterstitialAd>();
//   unit.failShow = true;
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/sdk/ad_sdk.h"

// Calls deferred to a later frame than the one they were asked in.
class HeadlessAdQueue {
  public:
    void Later(std::function<void()> call);
    void Run();

  private:
    std::vector<std::pair<int, std::function<void()>>> m_calls;
};

class HeadlessAdSdk : public AdSdk {
  public:
    void Init() override { ++initCalls; }
    int initCalls = 0;
};

class HeadlessInterstitialAd : public BaseInterstitialAd {
  public:
    bool loaded = true;
    bool loadSucceeds = true;
    bool failShow = false;
    std::vector<std::string> loads;
    std::vector<std::string> shows;

    void Init() override {}
    void ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag) override;
    void LoadInterstitialAd(AdCallback loadSuccessCallback, const std::string& tag) override;
    bool IsLoadInterstitialAd(const std::string&) override { return loaded; }
    void Update() override { m_queue.Run(); }

  private:
    HeadlessAdQueue m_queue;
};

class HeadlessRewardAd : public BaseRewardAd {
  public:
    bool loaded = true;
    bool loadSucceeds = true;
    bool failShow = false;
    std::vector<std::string> loads;
    std::vector<std::string> shows;

    void Init() override {}
    void ShowRewardAd(AdCallback closeAdCallback, const std::string& tag) override;
    void LoadRewardAd(AdCallback loadSuccessCallback, const std::string& tag) override;
    bool IsLoadRewardAd(const std::string&) override { return loaded; }
    void Update() override { m_queue.Run(); }

  private:
    HeadlessAdQueue m_queue;
};

class HeadlessBannerAd : public BaseBannerAd {
  public:
    bool loaded = true;
    bool loadSucceeds = true;
    bool failShow = false;
    std::vector<std::string> loads;
    std::vector<std::pair<bool, std::string>> visibility;  // (visible, tag) per show call

    void Init() override {}
    void ShowBannerAd(bool visible, const std::string& tag) override;
    void LoadBannerAd(const std::string& tag) override;
};
