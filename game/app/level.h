#pragma once
// A row of the level table as the row mapper reads it.
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "game/app/config_row.h"
#include "game/app/level_define.h"

struct Level : ConfigRow<LevelDefine> {
    static constexpr std::string_view kTypeName = "Level";
    static constexpr auto kColumns = std::make_tuple(
        Lum::Column{"id", &Level::id}, Lum::Column{"level", &Level::level},
        Lum::Column{"referenceMap", &Level::referenceMap}, Lum::Column{"reward", &Level::reward});
};
static_assert(Lum::SqlRow<Level>);
