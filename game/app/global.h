#pragma once
// A row of the global table as the row mapper reads it.
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "game/app/config_row.h"
#include "game/app/global_define.h"

struct Global : ConfigRow<GlobalDefine> {
    static constexpr std::string_view kTypeName = "Global";
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &Global::id}, Lum::Column{"value", &Global::value},
                        Lum::Column{"type", &Global::type}, Lum::Column{"icon", &Global::icon},
                        Lum::Column{"name", &Global::name});
};
static_assert(Lum::SqlRow<Global>);
