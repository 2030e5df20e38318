#pragma once
// Lum::Reachability: polls how the device reaches the network every m_timeGap seconds of frame time and
// reports each change (a warning line and networkChangeCallback(old, new)). A change that reverts between
// two polls is not seen. Pausing marks the state NotReachable, so the first poll after resuming reports
// the network as it is.
//
//   Lum::Reachability::Instance()->Init(2);
//   Lum::Reachability::Instance()->networkChangeCallback = [](int from, int to) { ... };
#include <functional>

#include "engine/platform/network.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {

class Reachability : public SingletonMonoBehaviorAutoCreateNoDestroy<Reachability> {
  public:
    enum class ReconnectStep { kWaiting = 0, kReconnecting = 1, kConnected = 2 };

    using SingletonMonoBehaviorAutoCreateNoDestroy<Reachability>::Init;
    void Init(float gap);

    void Update() override;
    void OnPause(bool paused) override;

    float Gap() const { return m_timeGap; }
    // The platform's state now, not the last polled one.
    engine::NetworkReachability CurNetStatus() const { return engine::Network::reachability(); }
    engine::NetworkReachability LastNetStatus() const { return m_curNetStatus; }

    std::function<void(int old, int now)> networkChangeCallback;
    static inline ReconnectStep reconnectStep = ReconnectStep::kConnected;

  private:
    float m_timeGap = 2;
    float m_curTime = 0;
    engine::NetworkReachability m_curNetStatus = engine::NetworkReachability::NotReachable;
};

}  // namespace Lum
