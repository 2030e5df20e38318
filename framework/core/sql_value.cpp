/*
 * Renders a value as SQL text according to the alternative its variant holds. Numbers are written
 * bare, while text goes through SqlStringLiteral, which rejects NUL before it builds anything.
 */
#include "framework/core/sql_value.h"

#include <fmt/format.h>

#include "framework/core/sql_error.h"
#include "framework/core/string_format.h"

namespace Lum {

std::string SqlStringLiteral(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        throw SqlError("a text value holding a NUL byte cannot be placed in a statement");
    std::string out;
    // Room for the text and its outer quotes; doubled inner quotes may still make the string grow.
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (char c : text) {
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

std::string SqlValue::SqlText() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) return fmt::format("{}", *i);
    if (const auto* u = std::get_if<std::uint64_t>(&value_)) return fmt::format("{}", *u);
    // The composite formatter's text, so Where("x = {0}", v) and WhereIn give the same statement.
    if (const auto* d = std::get_if<double>(&value_)) return DoubleText(*d);
    // The three numeric alternatives are ruled out above, so this get cannot throw.
    return SqlStringLiteral(std::get<std::string>(value_));
}

}  // namespace Lum
