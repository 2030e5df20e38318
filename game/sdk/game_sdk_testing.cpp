/*
 * Resets the analytics statics and the publisher SDK slot, then the two singleton components, so
 * one test's level id and recorded SDK calls do not reach the next.
 */
#include "game/sdk/game_sdk_testing.h"

#include "framework/core/core_testing.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/analysis_mgr.h"
#include "game/sdk/i_publisher_analytics_sdk.h"
#include "game/sdk/lanternby_analysis.h"
#include "game/sdk/sdk_center.h"

void GameSdkTesting::ResetAll() {
    AnalysisManager::ResetForTests();
    LanternbyAnalysis::ResetForTests();
    IPublisherAnalyticsSdk::ResetForTests();
    Lum::CoreTesting::ResetSingletonComponent<AnalysisMgr>();
    Lum::CoreTesting::ResetSingletonComponent<SdkCenter>();
}
