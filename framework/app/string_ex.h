#pragma once
// Lum::StringEx: text helpers. Contains compares ordinally, with or without case (ASCII letters); the
// culture-aware kinds compare like their ordinal counterparts, as in the invariant culture.
//
//   Lum::StringEx::Contains("Hello World", "world", Lum::StringComparison::OrdinalIgnoreCase);  // true
#include <string_view>

namespace Lum {

enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

class StringEx {
  public:
    static bool Contains(std::string_view source, std::string_view value, StringComparison comparisonType);
};

}  // namespace Lum
