#pragma once
// A row of the item table as the game works with it.
// The level view's items, grouped by type.
#include <cstdint>
#include <string>

struct ItemDefine {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t unlockType = 0;
    std::int32_t unlock = 0;
    std::string value;
    std::string materials;
};
