#pragma once
// Strict integer parsing of texts from tables and saved records.
//
//   Lum::ParseInt32(" -42 ")  -> -42
//   Lum::ParseInt32("4x")     -> throws std::invalid_argument
//
// The whole text must be one optional sign and decimal digits, with blanks allowed only around it; a value
// outside the type's range is an error too (never a silent wrap).
#include <cstdint>
#include <optional>
#include <string_view>

namespace Lum {

// The text without its leading and trailing blanks (space, tab, line breaks, vertical tab, form feed).
std::string_view TrimBlanks(std::string_view text);

// True when the text is blanks, an optional sign and at least one decimal digit, then blanks.
bool IsIntegerText(std::string_view text);

std::optional<std::int32_t> TryParseInt32(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);

// Throw std::invalid_argument naming the text when it is not a valid integer of the type.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);

}  // namespace Lum
