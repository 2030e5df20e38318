#pragma once
// SdkCenter: owns the analytics fan-out and the advertising manager (both set in the scene) and initialises
// them once, when the first centre registers; it survives scene changes, and a later centre destroys itself.
//
//   if (SdkCenter::Alive() && SdkCenter::Instance()->HaveAdStatus()) ...
#include "engine/core/ref.h"
#include "framework/core/singleton_mono_behavior_no_destroy.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/analysis_manager.h"

class SdkCenter : public SingletonMonoBehaviorNoDestroy<SdkCenter> {
  public:
    engine::Ref<AnalysisManager> analysisMgr;
    engine::Ref<AdManager> adMgr;

    void Init() override;
    static bool Alive() { return Instance() != nullptr; }
    bool HaveAdStatus() const;
};
