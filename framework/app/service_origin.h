#pragma once
// ServiceOrigin: the game-service origin ("https://host[:port]") that every service address is built from:
// URLConst::PERFIX_URL(), AnalysisInfo::ANALYSIS_HTTP(), Game::UpdateInfo's addresses. It defaults to the
// build setting NIGHTBAR_GAME_SERVICE_ORIGIN; the runner's --service-origin and tests point it elsewhere.
//
//   ServiceOrigin::Set("http://127.0.0.1:8080");
//   Game::UpdateInfo::VERSION_UPDATE_URL();   // "http://127.0.0.1:8080/api/game/version?gamekey="
#include <string>
#include <string_view>

struct ServiceOrigin {
    static const std::string& Get();
    // The caller checks the text with IsValid first; Set does not.
    static void Set(std::string origin);
    // Back to the build setting.
    static void Reset();
    // An http or https scheme, a host, an optional port, and nothing after them.
    static bool IsValid(std::string_view origin);
};
