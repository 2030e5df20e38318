#include "framework/core/string_format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Lum {

FormatError::FormatError(std::string_view format, std::size_t offset, std::string_view what)
    : std::runtime_error(fmt::format("format error at offset {} of \"{}\": {}", offset, format, what)),
      offset_(offset) {}

namespace {

// A finite number as its shortest round-trip decimal digits: value = ±d.ddd × 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; "0" for zero
    int exponent = 0;
};

template <class F>
Decimal ShortestDecimal(F value) {
    Decimal d;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    std::string_view exp = text.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") {
        d.negative = false;  // negative zero prints "0"
        d.exponent = 0;
    }
    return d;
}

Decimal IntegerDecimal(bool negative, std::string digits) {
    Decimal d;
    d.negative = negative && digits != "0";
    d.exponent = static_cast<int>(digits.size()) - 1;
    d.digits = std::move(digits);
    return d;
}

std::string MagnitudeDigits(std::int64_t v) {
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return fmt::format("{}", magnitude);
}

void AppendDefaultLayout(std::string& out, const Decimal& d) {
    if (d.negative) out.push_back('-');
    const int len = static_cast<int>(d.digits.size());
    // Fixed notation for exponents from -4 up: 0.0001 stays fixed, 0.00001 is 1E-05.
    if (d.exponent >= -4 && d.exponent < 15) {
        if (d.exponent >= 0) {
            const int intDigits = d.exponent + 1;
            if (len <= intDigits) {
                out.append(d.digits);
                out.append(static_cast<std::size_t>(intDigits - len), '0');
            } else {
                out.append(d.digits, 0, static_cast<std::size_t>(intDigits));
                out.push_back('.');
                out.append(d.digits, static_cast<std::size_t>(intDigits));
            }
        } else {
            out.append("0.");
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out.append(d.digits);
        }
        return;
    }
    out.push_back(d.digits[0]);
    if (len > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    out.append(d.exponent < 0 ? "E-" : "E+");
    fmt::format_to(std::back_inserter(out), "{:02}", d.exponent < 0 ? -d.exponent : d.exponent);
}

template <class F>
bool AppendNonFinite(std::string& out, F value) {
    if (std::isnan(value)) {
        out.append("NaN");
        return true;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    return false;
}

// Fixed layout with exactly `decimals` decimals; the digits beyond are rounded half away from zero.
std::string FixedText(const Decimal& d, int decimals) {
    const int len = static_cast<int>(d.digits.size());
    const int shift = d.exponent - len + 1 + decimals;  // scaled value = digits × 10^shift
    std::string n;
    if (shift >= 0) {
        n = d.digits;
        n.append(static_cast<std::size_t>(shift), '0');
    } else {
        const int keep = len + shift;
        if (keep < 0) {
            n = "0";
        } else if (keep == 0) {
            n.assign(1, d.digits[0] >= '5' ? '1' : '0');  // a char: assigning "1" trips a false -Wrestrict at -O3
        } else {
            n = d.digits.substr(0, static_cast<std::size_t>(keep));
            if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
                int i = keep - 1;
                while (i >= 0 && n[static_cast<std::size_t>(i)] == '9')
                    n[static_cast<std::size_t>(i--)] = '0';
                if (i < 0)
                    n.insert(n.begin(), '1');
                else
                    ++n[static_cast<std::size_t>(i)];
            }
        }
    }
    if (static_cast<int>(n.size()) < decimals + 1)
        n.insert(0, static_cast<std::size_t>(decimals + 1 - static_cast<int>(n.size())), '0');
    const bool allZero = n.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (d.negative && !allZero) out.push_back('-');
    out.append(n, 0, n.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        out.push_back('.');
        out.append(n, n.size() - static_cast<std::size_t>(decimals));
    }
    return out;
}

std::string PadDecimal(bool negative, std::string digits, int minDigits) {
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits - static_cast<int>(digits.size())), '0');
    if (negative && digits.find_first_not_of('0') != std::string::npos) digits.insert(digits.begin(), '-');
    return digits;
}

bool IsInteger(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Signed || a.kind() == FormatArg::Kind::Unsigned ||
           a.kind() == FormatArg::Kind::BigInt;
}

bool IsFloating(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double;
}

// Sign and magnitude digits of an integer argument.
std::pair<bool, std::string> IntegerParts(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Signed:
            return {a.AsSigned() < 0, MagnitudeDigits(a.AsSigned())};
        case FormatArg::Kind::Unsigned:
            return {false, fmt::format("{}", a.AsUnsigned())};
        default: {
            const mpz_class magnitude = abs(a.AsBig());
            return {sgn(a.AsBig()) < 0, magnitude.get_str(10)};
        }
    }
}

Decimal NumberDecimal(const FormatArg& a) {
    if (a.kind() == FormatArg::Kind::Float) return ShortestDecimal(a.AsFloat());
    if (a.kind() == FormatArg::Kind::Double) return ShortestDecimal(a.AsDouble());
    auto [negative, digits] = IntegerParts(a);
    return IntegerDecimal(negative, std::move(digits));
}

bool NonFiniteText(const FormatArg& a, std::string& out) {
    if (a.kind() == FormatArg::Kind::Float) return AppendNonFinite(out, a.AsFloat());
    if (a.kind() == FormatArg::Kind::Double) return AppendNonFinite(out, a.AsDouble());
    return false;
}

void AppendWithSpec(std::string& out, const FormatArg& arg, std::string_view specifier,
                    std::string_view format, std::size_t specifierOffset) {
    if (specifier.empty()) {
        AppendDefaultText(out, arg);
        return;
    }
    auto fail = [&](std::string_view why) { throw FormatError(format, specifierOffset, why); };
    const bool zeroPattern = specifier.find_first_not_of('0') == std::string_view::npos;
    char letter = zeroPattern ? '0' : specifier[0];
    std::string_view count = zeroPattern ? std::string_view() : specifier.substr(1);
    int n = -1;
    if (zeroPattern) {
        n = static_cast<int>(specifier.size());
    } else if (!count.empty()) {
        if (count.size() > 3 || count.find_first_not_of("0123456789") != std::string_view::npos)
            fail("unknown format specifier");
        std::from_chars(count.data(), count.data() + count.size(), n);
    }
    switch (letter) {
        case 'X':
        case 'x': {
            if (!IsInteger(arg)) fail("hexadecimal format needs an integer");
            std::string digits;
            if (arg.kind() == FormatArg::Kind::BigInt) {
                if (sgn(arg.AsBig()) < 0) fail("hexadecimal format of a negative big integer");
                digits = arg.AsBig().get_str(16);
                for (char& c : digits)
                    if (letter == 'X' && c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
            } else {
                std::uint64_t bits = arg.kind() == FormatArg::Kind::Signed
                                         ? static_cast<std::uint64_t>(arg.AsSigned())
                                         : arg.AsUnsigned();
                if (arg.width() < 8) bits &= (std::uint64_t{1} << (8 * arg.width())) - 1;
                digits = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            }
            out.append(PadDecimal(false, std::move(digits), n));
            return;
        }
        case 'D':
        case 'd': {
            if (!IsInteger(arg)) fail("decimal format needs an integer");
            auto [negative, digits] = IntegerParts(arg);
            out.append(PadDecimal(negative, std::move(digits), n));
            return;
        }
        case '0': {
            if (IsInteger(arg)) {
                auto [negative, digits] = IntegerParts(arg);
                out.append(PadDecimal(negative, std::move(digits), n));
                return;
            }
            if (!IsFloating(arg)) fail("zero pattern needs a number");
            if (NonFiniteText(arg, out)) return;
            std::string rounded = FixedText(NumberDecimal(arg), 0);
            const bool negative = !rounded.empty() && rounded[0] == '-';
            if (negative) rounded.erase(rounded.begin());
            out.append(PadDecimal(negative, std::move(rounded), n));
            return;
        }
        case 'F':
        case 'f': {
            if (!IsInteger(arg) && !IsFloating(arg)) fail("fixed-point format needs a number");
            if (NonFiniteText(arg, out)) return;
            out.append(FixedText(NumberDecimal(arg), n < 0 ? 2 : n));
            return;
        }
        default:
            fail("unknown format specifier");
    }
}

}  // namespace

std::string FloatText(float value) {
    std::string out;
    if (!AppendNonFinite(out, value)) AppendDefaultLayout(out, ShortestDecimal(value));
    return out;
}

std::string DoubleText(double value) {
    std::string out;
    if (!AppendNonFinite(out, value)) AppendDefaultLayout(out, ShortestDecimal(value));
    return out;
}

void AppendDefaultText(std::string& out, const FormatArg& arg) {
    switch (arg.kind()) {
        case FormatArg::Kind::Signed:
            fmt::format_to(std::back_inserter(out), "{}", arg.AsSigned());
            return;
        case FormatArg::Kind::Unsigned:
            fmt::format_to(std::back_inserter(out), "{}", arg.AsUnsigned());
            return;
        case FormatArg::Kind::Float:
            out.append(FloatText(arg.AsFloat()));
            return;
        case FormatArg::Kind::Double:
            out.append(DoubleText(arg.AsDouble()));
            return;
        case FormatArg::Kind::Bool:
            out.append(arg.AsBool() ? "True" : "False");
            return;
        case FormatArg::Kind::Char:
            out.push_back(arg.AsChar());
            return;
        case FormatArg::Kind::Text:
            out.append(arg.AsText());
            return;
        case FormatArg::Kind::BigInt:
            out.append(arg.AsBig().get_str(10));
            return;
    }
}

std::string DefaultText(const FormatArg& arg) {
    std::string out;
    AppendDefaultText(out, arg);
    return out;
}

std::optional<std::string> DefaultTextOfAny(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    const std::type_info& t = value.type();
    auto as = [&](auto tag) -> std::optional<std::string> {
        using T = decltype(tag);
        return DefaultText(FormatArg(std::any_cast<const T&>(value)));
    };
    if (t == typeid(int)) return as(int{});
    if (t == typeid(unsigned)) return as(unsigned{});
    if (t == typeid(long)) return as(long{});
    if (t == typeid(unsigned long)) return as(static_cast<unsigned long>(0));
    if (t == typeid(long long)) return as(static_cast<long long>(0));
    if (t == typeid(unsigned long long)) return as(static_cast<unsigned long long>(0));
    if (t == typeid(short)) return as(short{});
    if (t == typeid(unsigned short)) return as(static_cast<unsigned short>(0));
    if (t == typeid(signed char)) return as(static_cast<signed char>(0));
    if (t == typeid(unsigned char)) return as(static_cast<unsigned char>(0));
    if (t == typeid(float)) return as(float{});
    if (t == typeid(double)) return as(double{});
    if (t == typeid(bool)) return as(bool{});
    if (t == typeid(char)) return as(char{});
    if (t == typeid(std::string)) return std::any_cast<const std::string&>(value);
    if (t == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(value));
    if (t == typeid(const char*)) {
        const char* p = std::any_cast<const char*>(value);
        return std::string(p ? p : "");
    }
    if (t == typeid(mpz_class)) return std::any_cast<const mpz_class&>(value).get_str(10);
    return std::nullopt;
}

std::string StringFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    const std::size_t size = format.size();
    while (i < size) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < size && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatError(format, i, "lone '}'");
        }
        if (c != '{') {
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? size : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < size && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t itemStart = i;
        std::size_t j = i + 1;
        std::size_t index = 0;
        const std::size_t digitsStart = j;
        while (j < size && format[j] >= '0' && format[j] <= '9') {
            if (index > 1000000) throw FormatError(format, itemStart, "index too large");
            index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        if (j == digitsStart) {
            throw FormatError(format, itemStart, j >= size ? "unclosed item" : "item without index");
        }
        if (j >= size) throw FormatError(format, itemStart, "unclosed item");
        std::string_view specifier;
        std::size_t specifierOffset = j;
        if (format[j] == ':') {
            specifierOffset = j + 1;
            const std::size_t close = format.find_first_of("{}", specifierOffset);
            if (close == std::string_view::npos || format[close] == '{')
                throw FormatError(format, itemStart, "unclosed item");
            specifier = format.substr(specifierOffset, close - specifierOffset);
            j = close;
        } else if (format[j] == ',') {
            throw FormatError(format, j, "alignment is not supported");
        } else if (format[j] != '}') {
            throw FormatError(format, j, "unexpected character in item");
        }
        if (index >= args.size()) throw FormatError(format, itemStart, "index past the arguments");
        AppendWithSpec(out, args[index], specifier, format, specifierOffset);
        i = j + 1;
    }
    return out;
}

}  // namespace Lum
