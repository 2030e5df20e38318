#pragma once
// The level table: all rows, and the lookup by id.
#include <optional>
#include <string_view>

#include "game/app/config_table.h"
#include "game/app/level.h"

class LevelConfig : public ConfigTable<LevelConfig, Level> {
  public:
    static constexpr std::string_view kTypeName = "LevelConfig";
    std::optional<LevelDefine> GetLevelByID(int id) const { return GetByID(id, "GetLevelByID"); }
};
