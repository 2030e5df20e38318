/*
 * Builds each service address on demand by joining the current origin with a fixed path. Nothing
 * is cached, so a changed origin applies from the next call on.
 */
#pragma once
// Game::UpdateInfo: the game-service addresses of the version, config, server and login queries, on the
// current service origin.
#include <string>

#include "framework/app/service_origin.h"

namespace Game {

struct UpdateInfo {
    static std::string At(const char* path) { return ServiceOrigin::Get() + path; }
    // Addresses ending in "gamekey=" expect the caller to append just the value.
    static std::string VERSION_UPDATE_URL() { return At("/api/game/version?gamekey="); }
    static std::string CONFIG_UPDATE_URL() { return At("/api/game/config?gamekey="); }
    static std::string SERVER_URL() { return At("/api/game/server?gamekey="); }
    static std::string ANNOUNCEMENET_URL() { return At("/api/game/note?gamekey="); }
    // This one ends at the question mark, so the caller must append complete name=value
    // parameters.
    static std::string ACCOUNT_LOGIN_URL() { return At("/api/game/login?"); }
    static std::string SEVERS_ALREADY_LOGINED() { return At("/api/game/account_data/get?"); }
    static std::string SERVER_TO_LOGIN() { return At("/api/game/account_data/append?"); }
    static std::string SWITCH_URL() { return At("/api/game/switch?gamekey="); }
    static std::string AD_URL() { return At("/api/game/gamekey/ad?gamekey="); }
};

}  // namespace Game
