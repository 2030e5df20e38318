#pragma once
// URLConst: the prefix of the game-service API.
#include <string>

#include "framework/app/app_settings.h"

struct URLConst {
    static inline const std::string PERFIX_URL = std::string(AppSettings::kGameServiceOrigin) + "/api/game/";
};
