#pragma once
// URLConst: the prefix of the game-service API, on the current service origin.
#include <string>

#include "framework/app/service_origin.h"

struct URLConst {
    static std::string PERFIX_URL() { return ServiceOrigin::Get() + "/api/game/"; }
};
