#pragma once
// The item table: all rows, and the lookup by id.
#include <optional>
#include <string_view>

#include "game/app/config_table.h"
#include "game/app/item.h"

class ItemConfig : public ConfigTable<ItemConfig, Item> {
  public:
    static constexpr std::string_view kTypeName = "ItemConfig";
    std::optional<ItemDefine> GetItemByID(int id) const { return GetByID(id, "GetItemByID"); }
};
