#pragma once
// Composite formatting of "{0}"-style texts, the one formatter every quoted text of the system goes through.
//
//   Lum::StringFormat("{0} has {1:D3} items, {2:F2} each, id {3:X8}", "shelf", 7, 1.125, -1)
//     -> "shelf has 007 items, 1.13 each, id FFFFFFFF"
//
// Items are {n} or {n:specifier}; "{{" and "}}" are literal braces. Specifiers: Xn / xn (hex), Dn or a run of zeros
// (zero-padded decimal), Fn (fixed decimals, n defaults to 2). Output never depends on the locale.
#include <any>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <gmpxx.h>

namespace Lum {

// A format text that cannot be applied to its arguments (bad brace, bad index, unknown specifier).
class FormatError : public std::runtime_error {
  public:
    FormatError(std::string_view format, std::size_t offset, std::string_view what);
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

template <class T>
concept HasToStringMember = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format, taken by value so lists of them can be built at run time.
class FormatArg {
  public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, Text, BigInt };

    // Constructors are templates constrained to exact kinds, so a pointer never turns into a bool and an int
    // never into a double.
    template <class T>
    requires std::same_as<T, bool> FormatArg(T v) : kind_(Kind::Bool), value_(v) {}
    template <class T>
    requires std::same_as<T, char> FormatArg(T v) : kind_(Kind::Char), value_(v) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v)
        : kind_(Kind::Signed), width_(sizeof(T)), value_(static_cast<std::int64_t>(v)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : kind_(Kind::Unsigned), width_(sizeof(T)), value_(static_cast<std::uint64_t>(v)) {}
    template <class T>
    requires std::same_as<T, float> FormatArg(T v) : kind_(Kind::Float), value_(v) {}
    template <class T>
    requires std::same_as<T, double> FormatArg(T v) : kind_(Kind::Double), value_(v) {}
    FormatArg(const char* text) : kind_(Kind::Text), value_(std::string(text ? text : "")) {}
    FormatArg(char* text) : FormatArg(static_cast<const char*>(text)) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), value_(std::string(text)) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), value_(text) {}
    FormatArg(std::string&& text) : kind_(Kind::Text), value_(std::move(text)) {}
    FormatArg(const mpz_class& big) : kind_(Kind::BigInt), value_(big) {}
    template <class T>
    requires(HasToStringMember<T> && !std::same_as<T, mpz_class>) FormatArg(const T& v)
        : kind_(Kind::Text), value_(std::string(v.ToString())) {}

    Kind kind() const { return kind_; }
    // Bytes of an integer argument's own type (for the two's complement of hex output).
    int width() const { return width_; }
    std::int64_t AsSigned() const { return std::get<std::int64_t>(value_); }
    std::uint64_t AsUnsigned() const { return std::get<std::uint64_t>(value_); }
    float AsFloat() const { return std::get<float>(value_); }
    double AsDouble() const { return std::get<double>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }
    char AsChar() const { return std::get<char>(value_); }
    const std::string& AsText() const { return std::get<std::string>(value_); }
    const mpz_class& AsBig() const { return std::get<mpz_class>(value_); }

  private:
    Kind kind_;
    int width_ = 0;
    std::variant<std::int64_t, std::uint64_t, float, double, bool, char, std::string, mpz_class> value_;
};

// The default text of one argument ("True", "0.1", "1E+15", ...).
std::string DefaultText(const FormatArg& arg);
void AppendDefaultText(std::string& out, const FormatArg& arg);

// The default text of a value held in a std::any when it is of a kind the formatter knows (integers, float,
// double, bool, char, text, big integers); none otherwise.
std::optional<std::string> DefaultTextOfAny(const std::any& value);

// Shortest round-trip text of a float / double in the default layout.
std::string FloatText(float value);
std::string DoubleText(double value);

std::string StringFormat(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string StringFormat(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return StringFormat(format, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return StringFormat(format, std::span<const FormatArg>(list));
    }
}

}  // namespace Lum
