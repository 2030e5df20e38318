/*
 * Pairs the item table's column names with the fields of a row.
 */
#pragma once
// A row of the item table as the row mapper reads it.
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "game/app/config_row.h"
#include "game/app/item_define.h"

struct Item : ConfigRow<ItemDefine> {
    static constexpr std::string_view kTypeName = "Item";
    // A field renamed in ItemDefine must be renamed here too, while the quoted text has to stay
    // equal to the table's column.
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &Item::id}, Lum::Column{"type", &Item::type},
                        Lum::Column{"unlockType", &Item::unlockType}, Lum::Column{"unlock", &Item::unlock},
                        Lum::Column{"value", &Item::value}, Lum::Column{"materials", &Item::materials});
};
static_assert(Lum::SqlRow<Item>);
