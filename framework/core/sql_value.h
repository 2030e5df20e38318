#pragma once
// A value placed into a generated statement: an integer, a floating-point number or a text.
//   Lum::SqlValue(7).SqlText()        -> 7
//   Lum::SqlValue("it's").SqlText()   -> 'it''s'
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Lum {

class SqlValue {
  public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) SqlValue(T value)
        : value_(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    SqlValue(T value) : value_(static_cast<double>(value)) {}
    SqlValue(std::string value) : value_(std::move(value)) {}
    SqlValue(std::string_view value) : value_(std::string(value)) {}
    SqlValue(const char* value) : value_(std::string(value)) {}

    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    const std::variant<std::int64_t, double, std::string>& Value() const { return value_; }

    // The value as it stands in SQL: numbers unquoted in invariant form (shortest round trip, "."), a text
    // as one string literal. A text holding NUL is refused, since SQLite would end the literal there.
    std::string SqlText() const;

  private:
    std::variant<std::int64_t, double, std::string> value_;
};

// `text` as one SQL string literal: single quotes around it, each inner single quote doubled.
// Throws Lum::SqlError when the text holds a NUL byte.
std::string SqlStringLiteral(std::string_view text);

}  // namespace Lum
