#include "framework/core/integer_parse.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Lum {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    std::string_view body = TrimBlanks(text);
    if (!IsIntegerText(body)) return std::nullopt;
    // from_chars takes no '+', so drop it; a '-' it reads itself.
    if (body.front() == '+') body.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return value;
}

template <class T>
T Parse(std::string_view text) {
    if (auto value = TryParse<T>(text)) return *value;
    throw std::invalid_argument("not a valid integer: \"" + std::string(text) + "\"");
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsIntegerText(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::int32_t> TryParseInt32(std::string_view text) {
    return TryParse<std::int32_t>(text);
}
std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return TryParse<std::int64_t>(text);
}
std::int32_t ParseInt32(std::string_view text) {
    return Parse<std::int32_t>(text);
}
std::int64_t ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

}  // namespace Lum
