/*
 * Passes level events to the publisher SDK and writes the remaining events to the log. The SDK
 * instance is looked up on each call, so a replacement set later receives the later reports.
 */
#include "game/sdk/farwind_analysis.h"

#include "framework/core/log.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/i_publisher_analytics_sdk.h"

void FarwindAnalysis::Init() {
    IPublisherAnalyticsSdk& sdk = IPublisherAnalyticsSdk::Instance();
    // The listener goes in before Initialize, so an SDK that reports ready from inside Initialize
    // still finds it. It captures nothing, so it does not depend on this component staying alive.
    sdk.SetReadyListener([] { OnFarwindReady(); });
    sdk.Initialize();
}

void FarwindAnalysis::Track(const std::string& evt) {
    if (toggle) Log::PIM("===AAA  " + evt);
}

void FarwindAnalysis::TrackWithArgs(const std::string& evt, const AnalysisArgs&) {
    if (toggle) Log::PIM("===AAA  " + evt);
}

void FarwindAnalysis::LevelStart(int level, const AnalysisArgs&) {
    Log::KA("=========Farwind上报关卡开始  " + std::to_string(level));
    IPublisherAnalyticsSdk::Instance().LevelStarted(level);
}

void FarwindAnalysis::LevelComplete(int level, const AnalysisArgs&) {
    Log::KA("=========Farwind上报关卡完成  " + std::to_string(level));
    IPublisherAnalyticsSdk::Instance().LevelCompleted(level);
}

void FarwindAnalysis::LevelFailed(int level, const AnalysisArgs&) {
    Log::KA("=========Farwind上报关卡失败  " + std::to_string(level));
    IPublisherAnalyticsSdk::Instance().LevelFailed(level);
}

void FarwindAnalysis::CustomEvent(const std::string& e, const AnalysisArgs&) {
    if (toggle) Log::PIM("=========Farwind上报自定义事件: " + e);
}

void FarwindAnalysis::OnFarwindReady() {
    Log::PIM("Farwind analytics ready");
    // The count rises once per callback, so it relies on the SDK calling its listener once.
    AnalysisManager::s_initCompleteCnt += 1;
}
