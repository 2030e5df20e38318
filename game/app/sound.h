#pragma once
// A row of the sound table as the row mapper reads it.
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "game/app/config_row.h"
#include "game/app/sound_define.h"

struct Sound : ConfigRow<SoundDefine> {
    static constexpr std::string_view kTypeName = "Sound";
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &Sound::id}, Lum::Column{"describe", &Sound::describe},
                        Lum::Column{"soundName", &Sound::soundName});
};
static_assert(Lum::SqlRow<Sound>);
