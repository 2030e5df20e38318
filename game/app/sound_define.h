#pragma once
// A row of the sound table as the game works with it.
// The sounds: row position i serves audio type i; soundName is one or more clip names joined by "#".
#include <cstdint>
#include <string>

struct SoundDefine {
    std::int32_t id = 0;
    std::string describe;
    std::string soundName;
};
