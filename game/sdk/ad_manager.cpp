/*
 * Passes ad requests to the adapter in adSdk and decides whether a paced interstitial is due.
 * Plain loads, shows and queries look the adapter up on each call and go straight through. The
 * level-paced show either decides by level or hands over to the time-paced one, and both end in
 * the plain interstitial show or in the shared not-shown path. The time pacing reads m_recordTime,
 * which RecordInterAdTime sets; showing an ad here does not move it.
 */
#include "game/sdk/ad_manager.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"

namespace {

// Calling an empty std::function throws, so the test lets a caller pass no callback at all.
void NotShown(const AdCallback& closeAdCallback) {
    if (closeAdCallback) closeAdCallback("");
}

}  // namespace

void AdManager::Init() {
    if (AdSdk* sdk = adSdk.Get()) sdk->Init();
}

void AdManager::LoadBanner(const std::string& tag) {
    if (AdSdk* sdk = adSdk.Get()) sdk->BannerLoaded(tag);
}

void AdManager::ShowBanner(bool visible, const std::string& tag) {
    if (AdSdk* sdk = adSdk.Get()) sdk->ShowBanner(visible, tag);
}

void AdManager::LoadInterstitialAd(AdCallback loadSuccessCallback, const std::string& tag) {
    if (AdSdk* sdk = adSdk.Get()) sdk->InterstitialLoaded(std::move(loadSuccessCallback), tag);
}

void AdManager::LoadRewardAd(AdCallback loadSuccessCallback, const std::string& tag) {
    if (AdSdk* sdk = adSdk.Get()) sdk->RewardedLoaded(std::move(loadSuccessCallback), tag);
}

void AdManager::SetInterstitialAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt) {
    if (AdSdk* sdk = adSdk.Get()) sdk->SetInterstitialAdCallback(std::move(startEvt), std::move(endEvt), std::move(clickEvt));
}

void AdManager::SetRewardAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt) {
    if (AdSdk* sdk = adSdk.Get()) sdk->SetRewardAdCallback(std::move(startEvt), std::move(endEvt), std::move(clickEvt));
}

void AdManager::ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag) {
    if (AdSdk* sdk = adSdk.Get()) {
        sdk->ShowInterstitialAd(std::move(closeAdCallback), tag);
    } else {
        NotShown(closeAdCallback);
    }
}

void AdManager::ShowRewardAd(AdCallback closeAdCallback, const std::string& tag) {
    if (AdSdk* sdk = adSdk.Get()) {
        sdk->ShowRewardAd(std::move(closeAdCallback), tag);
    } else {
        NotShown(closeAdCallback);
    }
}

bool AdManager::InterstitialIsLoaded(const std::string& tag) {
    AdSdk* sdk = adSdk.Get();
    return sdk && sdk->InterstitialIsLoaded(tag);
}

bool AdManager::RewardedIsLoaded(const std::string& tag) {
    AdSdk* sdk = adSdk.Get();
    return sdk && sdk->RewardedIsLoaded(tag);
}

void AdManager::ShowInterstitialAdByLimit(AdCallback closeAdCallback, int level, const std::string& tag) {
    AdSdk* sdk = adSdk.Get();
    if (sdk && sdk->InterstitialIsLoaded(tag) && level >= startLv) {
        // Must be handled before the remainder below, which would divide by zero when
        // interstitialNum is 0.
        if (interstitialNum <= 0) {
            ShowInterstitialAdByTime(std::move(closeAdCallback), "");
            return;
        }
        // With startLv 3 and interstitialNum 2, levels 3, 5 and 7 pass and level 4 does not. The
        // level >= startLv test above keeps the difference from going negative.
        if ((level - startLv) % interstitialNum == 0) {
            ShowInterstitialAd(std::move(closeAdCallback), tag);
            return;
        }
    }
    NotShown(closeAdCallback);
}

void AdManager::ShowInterstitialAdByTime(AdCallback closeAdCallback, const std::string& tag) {
    const float now = engine::Time().time();
    // Strictly more than the interval must have passed: a time recorded at 40 with an interval of
    // 15 still blocks at 55 and lets 55.5 through.
    if (now - m_recordTime > interstitialTime && InterstitialIsLoaded(tag)) {
        ShowInterstitialAd(std::move(closeAdCallback), tag);
        return;
    }
    NotShown(closeAdCallback);
}

void AdManager::RecordInterAdTime() {
    const float now = engine::Time().time();
    Log::PIM("===AAA重置插屏广告时间  " + Lum::StringFormat("{0}", now));
    m_recordTime = now;
}
