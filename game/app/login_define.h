#pragma once
// A row of the login table as the game works with it.
// Login rewards.
#include <cstdint>
#include <string>

struct LoginDefine {
    std::int32_t id = 0;
    std::int32_t levelId = 0;
    std::string mother;
    std::string baby;
    std::string picture;
};
