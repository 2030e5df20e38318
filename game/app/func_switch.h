#pragma once
// A row of the func_switch table as the row mapper reads it.
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "game/app/config_row.h"
#include "game/app/func_switch_define.h"

struct FuncSwitch : ConfigRow<FuncSwitchDefine> {
    static constexpr std::string_view kTypeName = "FuncSwitch";
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &FuncSwitch::id}, Lum::Column{"enumType", &FuncSwitch::enumType},
                        Lum::Column{"module", &FuncSwitch::module}, Lum::Column{"state", &FuncSwitch::state});
};
static_assert(Lum::SqlRow<FuncSwitch>);
