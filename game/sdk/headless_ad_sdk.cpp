#include "game/sdk/headless_ad_sdk.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

void Call(const AdCallback& callback, const std::string& text) {
    if (callback) callback(text);
}

}  // namespace

void HeadlessAdQueue::Later(std::function<void()> call) {
    m_calls.emplace_back(engine::Time().frameCount(), std::move(call));
}

void HeadlessAdQueue::Run() {
    const int frame = engine::Time().frameCount();
    std::vector<std::function<void()>> due;
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        if (it->first < frame) {
            due.push_back(std::move(it->second));
            it = m_calls.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due) call();
}

void HeadlessInterstitialAd::ShowInterstitialAd(AdCallback close, const std::string& tag) {
    shows.push_back(tag);
    if (failShow) {
        Call(close, "");
        return;
    }
    closeAdCallback = close;
    m_queue.Later([this, close, tag] {
        Call(startPlayCallback, tag);
        Call(endPlayCallback, tag);
        Call(close, tag);
    });
}

void HeadlessInterstitialAd::LoadInterstitialAd(AdCallback loadSuccess, const std::string& tag) {
    loads.push_back(tag);
    loadSuccessCallback = loadSuccess;
    if (!loadSucceeds) return;
    m_queue.Later([this, loadSuccess, tag] {
        loaded = true;
        Call(loadSuccess, tag);
    });
}

void HeadlessRewardAd::ShowRewardAd(AdCallback close, const std::string& tag) {
    shows.push_back(tag);
    if (failShow) {
        Call(close, "");
        return;
    }
    closeAdCallback = close;
    m_queue.Later([this, close, tag] {
        isFinish = true;
        Call(startPlayCallback, tag);
        Call(endPlayCallback, tag);
        Call(close, tag);
    });
}

void HeadlessRewardAd::LoadRewardAd(AdCallback loadSuccess, const std::string& tag) {
    loads.push_back(tag);
    loadSuccessCallback = loadSuccess;
    if (!loadSucceeds) return;
    m_queue.Later([this, loadSuccess, tag] {
        loaded = true;
        Call(loadSuccess, tag);
    });
}

void HeadlessBannerAd::ShowBannerAd(bool visible, const std::string& tag) {
    visibility.emplace_back(visible, tag);
}

void HeadlessBannerAd::LoadBannerAd(const std::string& tag) {
    loads.push_back(tag);
    if (loadSucceeds) loaded = true;
}
