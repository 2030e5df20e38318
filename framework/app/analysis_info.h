#pragma once
// AnalysisInfo: the analytics address (the game-service origin plus its path) and event names.
#include <string>

#include "framework/app/service_origin.h"

struct AnalysisInfo {
    static std::string ANALYSIS_HTTP() { return ServiceOrigin::Get() + "/api/game/analysis/create"; }
    static inline const std::string EVT_START_LV = "event_start_level";
    static inline const std::string EVT_PASS_LV = "event_pass_level";
    static inline const std::string EVT_FAILED_LV = "event_failed_level";
    static inline const std::string CHANNEL = "1";
};
