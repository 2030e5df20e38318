#pragma once
// A row of the login table as the row mapper reads it.
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "game/app/config_row.h"
#include "game/app/login_define.h"

struct Login : ConfigRow<LoginDefine> {
    static constexpr std::string_view kTypeName = "Login";
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &Login::id}, Lum::Column{"levelId", &Login::levelId},
                        Lum::Column{"mother", &Login::mother}, Lum::Column{"baby", &Login::baby},
                        Lum::Column{"picture", &Login::picture});
};
static_assert(Lum::SqlRow<Login>);
