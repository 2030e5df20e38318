#pragma once
// A row of the level table as the game works with it.
// The levels: id is 10000 + level number, level the scene name in the bundle "Level".
#include <cstdint>
#include <string>

struct LevelDefine {
    std::int32_t id = 0;
    std::string level;
    std::string referenceMap;
    std::int32_t reward = 0;
};
