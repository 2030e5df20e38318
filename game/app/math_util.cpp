/*
 * Draws distinct integers by rejection, after checking that the range holds enough of them.
 */
#include "game/app/math_util.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/world.h"

std::vector<int> MathUtil::GetRandomNum(int num, int min, int max) {
    std::vector<int> values;
    // Taken in 64 bits because max - min can overflow int: from -2000000000 to 2000000000 the room
    // is 4000000000.
    const std::int64_t room = std::int64_t{max} - min;
    if (num < 0 || num > room) {
        engine::Console().Error(
            fmt::format("MathUtil.GetRandomNum: {} distinct numbers cannot be drawn from [{}, {})", num, min, max));
        return values;
    }
    values.reserve(static_cast<std::size_t>(num));
    engine::Random& random = engine::World::Current().random();
    // Ends only because num is at most the room. Repeats grow as the two get close: for 8 of [0,
    // 8) the last value takes about 8 draws.
    while (static_cast<int>(values.size()) < num) {
        const int value = random.Range(min, max);
        if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
    }
    return values;
}
