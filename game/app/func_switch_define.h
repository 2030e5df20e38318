#pragma once
// A row of the func_switch table as the game works with it.
// The feature switches: one row per switch (enumType is a SwitchState value).
#include <cstdint>
#include <string>

struct FuncSwitchDefine {
    std::int32_t id = 0;
    std::int32_t enumType = 0;
    std::string module;
    std::int32_t state = 0;
};
