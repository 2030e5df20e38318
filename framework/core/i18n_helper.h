#pragma once
// The current content language and its folder name ("Zh-tw/" for kZh_tw).
#include <string>

#include "framework/core/enum_i18n_type.h"

namespace Lum {

class I18nHelper {
  public:
    I18nHelper() = delete;

    // Set by PathHelper::Init.
    static inline EnumI18nType s_curLang = EnumI18nType::kDefault;

    // The enumerator's name without its first letter, "_" written "-", then "/".
    static std::string GetCurLangFolder(EnumI18nType type);
    // Rebuilds the search folders for another language (PathHelper::Reload).
    static void SwitchLang(EnumI18nType type);
};

}  // namespace Lum
