/*
 * Passes initialisation on to the analytics and advertising managers, analytics first, and steps
 * over either reference when it is unset.
 */
#include "game/sdk/sdk_center.h"

void SdkCenter::Init() {
    if (AnalysisManager* analysis = analysisMgr.Get()) analysis->Init();
    if (AdManager* ads = adMgr.Get()) ads->Init();
}

bool SdkCenter::HaveAdStatus() const {
    const AdManager* ads = adMgr.Get();
    return ads && ads->adSdk.Get();
}
