#pragma once
// ShakeMgr: vibrates the device for a given time, at most once per `gap` seconds (scaled time), and maps
// the seven feedback kinds onto Lum::TapticMgr. `isShake` is the master switch of SetShake; Taptic ignores
// it and the gap. Made on demand, survives scene changes.
//
//   ShakeMgr::Instance()->SetShake(0.02f, 0);      // 200 ms: the time is read in ten-thousandths of a second
//   ShakeMgr::Instance()->Taptic(Lum::Feedback::ImpactLight);
#include <memory>

#include "framework/app/taptic_mgr.h"
#include "framework/app/vibrate.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

class ShakeMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<ShakeMgr> {
  public:
    float m_curTime = 0;
    float gap = 0.01f;
    bool canShake = true;
    bool isShake = true;
    std::unique_ptr<Vibrate> m_vibrate;

    void Init() override;
    void Update() override;

    // When allowed, restarts the gap and asks for time x 10000 ms; a product that is not a finite
    // non-negative int64 asks for nothing. `repeat` is not used.
    void SetShake(float time, int repeat);
    void Taptic(Lum::Feedback eType);
};
