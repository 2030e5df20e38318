#pragma once
// The func_switch table: all rows, and the lookup by id.
#include <optional>
#include <string_view>

#include "game/app/config_table.h"
#include "game/app/func_switch.h"

class FuncSwitchConfig : public ConfigTable<FuncSwitchConfig, FuncSwitch> {
  public:
    static constexpr std::string_view kTypeName = "FuncSwitchConfig";
    std::optional<FuncSwitchDefine> GetFuncSwitchByID(int id) const {
        return GetByID(id, "GetFuncSwitchByID");
    }
};
