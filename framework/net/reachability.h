#pragma once
// Lum::Reachability: watches how the device reaches the network. Init records the sampling gap and the
// current state; sampling at that gap is not done in this build.
//
//   Lum::Reachability::Instance()->Init(2);
#include "engine/platform/network.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {

class Reachability : public SingletonMonoBehaviorAutoCreateNoDestroy<Reachability> {
  public:
    using SingletonMonoBehaviorAutoCreateNoDestroy<Reachability>::Init;
    void Init(float gap);

    float Gap() const { return m_gap; }
    engine::NetworkReachability CurNetStatus() const { return m_curNetStatus; }

  private:
    float m_gap = 0;
    engine::NetworkReachability m_curNetStatus = engine::NetworkReachability::NotReachable;
};

}  // namespace Lum
