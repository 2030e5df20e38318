#pragma once
// Game::UpdateInfo: the game-service addresses of the version, config, server and login queries.
#include <string>

#include "framework/app/app_settings.h"

namespace Game {

struct UpdateInfo {
    static std::string At(const char* path) { return std::string(AppSettings::kGameServiceOrigin) + path; }
    static inline const std::string VERSION_UPDATE_URL = At("/api/game/version?gamekey=");
    static inline const std::string CONFIG_UPDATE_URL = At("/api/game/config?gamekey=");
    static inline const std::string SERVER_URL = At("/api/game/server?gamekey=");
    static inline const std::string ANNOUNCEMENET_URL = At("/api/game/note?gamekey=");
    static inline const std::string ACCOUNT_LOGIN_URL = At("/api/game/login?");
    static inline const std::string SEVERS_ALREADY_LOGINED = At("/api/game/account_data/get?");
    static inline const std::string SERVER_TO_LOGIN = At("/api/game/account_data/append?");
    static inline const std::string SWITCH_URL = At("/api/game/switch?gamekey=");
    static inline const std::string AD_URL = At("/api/game/gamekey/ad?gamekey=");
};

}  // namespace Game
