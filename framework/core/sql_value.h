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
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) SqlValue(T value) : value_(static_cast<std::int64_t>(value)) {}
    // Above the signed range an unsigned value keeps its own number: cast, UINT64_MAX would become -1.
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) SqlValue(T value)
        : value_(Unsigned(static_cast<std::uint64_t>(value))) {}
    template <std::floating_point T>
    SqlValue(T value) : value_(static_cast<double>(value)) {}
    SqlValue(std::string value) : value_(std::move(value)) {}
    SqlValue(std::string_view value) : value_(std::string(value)) {}
    SqlValue(const char* value) : value_(std::string(value)) {}

    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    // Integers from 2^63 up hold the uint64_t alternative; every other integer the int64_t one.
    using Variant = std::variant<std::int64_t, double, std::string, std::uint64_t>;
    const Variant& Value() const { return value_; }

    // The value as it stands in SQL: numbers unquoted in invariant form (shortest round trip, "."), a text
    // as one string literal. A text holding NUL is refused, since SQLite would end the literal there.
    std::string SqlText() const;

  private:
    static Variant Unsigned(std::uint64_t value) {
        if (value <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(value);
        return value;
    }
    Variant value_;
};

// `text` as one SQL string literal: single quotes around it, each inner single quote doubled.
// Throws Lum::SqlError when the text holds a NUL byte.
std::string SqlStringLiteral(std::string_view text);

}  // namespace Lum
