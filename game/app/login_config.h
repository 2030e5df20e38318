#pragma once
// The login table: all rows, and the lookup by id.
#include <optional>
#include <string_view>

#include "game/app/config_table.h"
#include "game/app/login.h"

class LoginConfig : public ConfigTable<LoginConfig, Login> {
  public:
    static constexpr std::string_view kTypeName = "LoginConfig";
    std::optional<LoginDefine> GetLoginByID(int id) const { return GetByID(id, "GetLoginByID"); }
};
