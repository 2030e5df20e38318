/*
 * Hands shows, loads and readiness queries to the unit of the matching kind through its virtual
 * methods, while the play callbacks are written straight into the unit's fields. No request is
 * kept here, so a unit attached later has received none of the earlier calls or callbacks.
 */
#include "game/sdk/ad_sdk.h"

void AdSdk::ShowInterstitialAd(AdCallback closeAdCallback, const std::string& tag) {
    if (auto* unit = interstitialAd.Get()) unit->ShowInterstitialAd(std::move(closeAdCallback), tag);
}

void AdSdk::ShowRewardAd(AdCallback closeAdCallback, const std::string& tag) {
    if (auto* unit = rewardAd.Get()) unit->ShowRewardAd(std::move(closeAdCallback), tag);
}

void AdSdk::ShowBanner(bool visible, const std::string& tag) {
    if (auto* unit = bannerAd.Get()) unit->ShowBannerAd(visible, tag);
}

bool AdSdk::InterstitialIsLoaded(const std::string& tag) {
    auto* unit = interstitialAd.Get();
    // The null test has to stand first: && then skips the call on a missing unit.
    return unit && unit->IsLoadInterstitialAd(tag);
}

bool AdSdk::RewardedIsLoaded(const std::string& tag) {
    auto* unit = rewardAd.Get();
    return unit && unit->IsLoadRewardAd(tag);
}

void AdSdk::InterstitialLoaded(AdCallback loadSuccessCallback, const std::string& tag) {
    if (auto* unit = interstitialAd.Get()) unit->LoadInterstitialAd(std::move(loadSuccessCallback), tag);
}

void AdSdk::RewardedLoaded(AdCallback loadSuccessCallback, const std::string& tag) {
    if (auto* unit = rewardAd.Get()) unit->LoadRewardAd(std::move(loadSuccessCallback), tag);
}

void AdSdk::BannerLoaded(const std::string& tag) {
    if (auto* unit = bannerAd.Get()) unit->LoadBannerAd(tag);
}

// The three callbacks are replaced together, so an empty argument clears the one set before. The
// close callback is not among them; it travels with each show call.
void AdSdk::SetInterstitialAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt) {
    auto* unit = interstitialAd.Get();
    if (!unit) return;
    unit->startPlayCallback = std::move(startEvt);
    unit->endPlayCallback = std::move(endEvt);
    unit->clickAdCallback = std::move(clickEvt);
}

void AdSdk::SetRewardAdCallback(AdCallback startEvt, AdCallback endEvt, AdCallback clickEvt) {
    auto* unit = rewardAd.Get();
    if (!unit) return;
    unit->startPlayCallback = std::move(startEvt);
    unit->endPlayCallback = std::move(endEvt);
    unit->clickAdCallback = std::move(clickEvt);
}
