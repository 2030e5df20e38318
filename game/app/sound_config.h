#pragma once
// The sound table: all rows, and the lookup by id.
#include <optional>
#include <string_view>

#include "game/app/config_table.h"
#include "game/app/sound.h"

class SoundConfig : public ConfigTable<SoundConfig, Sound> {
  public:
    static constexpr std::string_view kTypeName = "SoundConfig";
    std::optional<SoundDefine> GetSoundByID(int id) const { return GetByID(id, "GetSoundByID"); }
};
