#pragma once
// TextExtention: short colour codes in text ("#G", "#R", ...) to rich-text colour tags. A word character
// is an ASCII letter, digit or underscore; a hash before anything that is not a colour code is copied as
// it stands. The text argument of Fix is unused.
#include <string>
#include <string_view>

#include "engine/ui/ui.h"

class TextExtention {
  public:
    static bool IsColorSymbol(std::string_view str);
    // The code's colour ("#4eff00" for "#G"); any other string gives "#ffffff".
    static std::string GetColorSymbol(std::string_view str);
    static std::string Fix(const engine::Text& text, std::string_view origin);
};
