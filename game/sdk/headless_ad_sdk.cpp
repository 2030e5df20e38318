/*
 * Holds deferred ad callbacks, stamped with the frame they were queued in, and records what the
 * banner unit was asked.
 */
#include "game/sdk/headless_ad_sdk.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

void HeadlessAdQueue::Later(std::function<void()> call) {
    m_calls.emplace_back(engine::Time().frameCount(), std::move(call));
}

void HeadlessAdQueue::Run() {
    const int frame = engine::Time().frameCount();
    std::vector<std::function<void()>> due;
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        // A call queued in frame 10 stays put if Run comes in frame 10 and is due from frame 11.
        if (it->first < frame) {
            due.push_back(std::move(it->second));
            it = m_calls.erase(it);
        } else {
            ++it;
        }
    }
    // Calls run after the scan, since one may queue another through Later and invalidate the
    // iterator.
    for (auto& call : due) call();
}

void HeadlessBannerAd::ShowBannerAd(bool visible, const std::string& tag) {
    visibility.emplace_back(visible, tag);
}

void HeadlessBannerAd::LoadBannerAd(const std::string& tag) {
    loads.push_back(tag);
    if (loadSucceeds) loaded = true;
}
