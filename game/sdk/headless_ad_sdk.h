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

// The shared behaviour of the headless interstitial and reward units.
template <class Unit>
class HeadlessPlayUnit : public Unit {
  public:
    bool loaded = true;
    bool loadSucceeds = true;
    bool failShow = false;
    std::vector<std::string> loads;
    std::vector<std::string> shows;

    void Init() override {}
    void Update() override { m_queue.Run(); }

  protected:
    // beforePlay runs first, on the later frame (the reward unit marks itself finished there).
    void Show(AdCallback close, const std::string& tag, std::function<void()> beforePlay = nullptr) {
        shows.push_back(tag);
        if (failShow) {
            if (close) close("");
            return;
        }
        this->closeAdCallback = close;
        m_queue.Later([this, close, tag, beforePlay] {
            if (beforePlay) beforePlay();
            if (this->startPlayCallback) this->startPlayCallback(tag);
            if (this->endPlayCallback) this->endPlayCallback(tag);
            if (close) close(tag);
        });
    }
    void Load(AdCallback loadSuccess, const std::string& tag) {
        loads.push_back(tag);
        this->loadSuccessCallback = loadSuccess;
        if (!loadSucceeds) return;
        m_queue.Later([this, loadSuccess, tag] {
            loaded = true;
            if (loadSuccess) loadSuccess(tag);
        });
    }

  private:
    HeadlessAdQueue m_queue;
};

class HeadlessInterstitialAd : public HeadlessPlayUnit<BaseInterstitialAd> {
  public:
    void ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag) override {
        Show(std::move(closeAdCallback), tag);
    }
    void LoadInterstitialAd(AdCallback loadSuccessCallback, const std::string& tag) override {
        Load(std::move(loadSuccessCallback), tag);
    }
    bool IsLoadInterstitialAd(const std::string&) override { return loaded; }
};

class HeadlessRewardAd : public HeadlessPlayUnit<BaseRewardAd> {
  public:
    void ShowRewardAd(AdCallback closeAdCallback, const std::string& tag) override {
        Show(std::move(closeAdCallback), tag, [this] { isFinish = true; });
    }
    void LoadRewardAd(AdCallback loadSuccessCallback, const std::string& tag) override {
        Load(std::move(loadSuccessCallback), tag);
    }
    bool IsLoadRewardAd(const std::string&) override { return loaded; }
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
