#pragma once
// The global table: all rows, and the lookup by id.
#include <optional>
#include <string_view>

#include "game/app/config_table.h"
#include "game/app/global.h"

class GlobalConfig : public ConfigTable<GlobalConfig, Global> {
  public:
    static constexpr std::string_view kTypeName = "GlobalConfig";
    std::optional<GlobalDefine> GetGlobalByID(int id) const { return GetByID(id, "GetGlobalByID"); }
};
