/*
 * Polls the platform's network state on a frame timer and compares it with the state kept from the
 * previous poll. A difference is logged, stored and then passed to the callback, if one is set.
 */
#include "framework/net/reachability.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/world.h"

namespace Lum {

namespace {

const char* StateName(engine::NetworkReachability state) {
    switch (state) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
        default:
            return "NotReachable";
    }
}

}  // namespace

void Reachability::Init(float gap) {
    m_timeGap = gap;
    m_curNetStatus = engine::Network::reachability();
}

void Reachability::Update() {
    m_curTime += static_cast<float>(engine::Time().deltaTime());
    if (m_curTime < m_timeGap) return;
    const engine::NetworkReachability now = engine::Network::reachability();
    if (now != m_curNetStatus) {
        const engine::NetworkReachability old = m_curNetStatus;
        engine::Console().Warning(fmt::format("NetStatusChange! From {0} to {1}.", StateName(old), StateName(now)));
        // Stored before the callback runs, so LastNetStatus() already gives the new state inside
        // it.
        m_curNetStatus = now;
        if (networkChangeCallback) networkChangeCallback(static_cast<int>(old), static_cast<int>(now));
    }
    // The overshoot is dropped: with a gap of 2, a poll that comes at 2.3 still leaves a full 2
    // seconds to wait.
    m_curTime = 0;
}

void Reachability::OnPause(bool paused) {
    if (paused) m_curNetStatus = engine::NetworkReachability::NotReachable;
}

}  // namespace Lum
