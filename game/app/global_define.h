#pragma once
// A row of the global table as the game works with it.
// Global values.
#include <cstdint>
#include <string>

struct GlobalDefine {
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int32_t type = 0;
    std::string icon;
    std::string name;
};
