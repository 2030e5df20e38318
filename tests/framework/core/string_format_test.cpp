/*
 * Pins the text StringFormat produces for composite format strings such as "{0:X2}", and the
 * errors it raises for malformed ones. The main test formats its cases while building a table and
 * then compares them in a loop; the error test checks the offset stored in FormatError and that
 * its message quotes the format. The last test covers default text for values held in std::any,
 * where an unsupported type gives an empty optional instead of an error.
 */
#include "framework/core/string_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Stands for a class whose only route to text is its ToString method.
struct Named {
    std::string ToString() const { return "named"; }
};

// The text is formatted before the case is stored, so the loop only compares strings.
struct Case {
    const char* label;
    std::string text;
    std::string expected;
};

// For integers the number after the specifier is a minimum digit count. Negative values in hex
// show the two's complement at the width of the argument's type: -1 as int gives eight digits, a
// short gives four and a 64-bit value sixteen. With D3 the sign is not counted, so -7 becomes
// -007.
TEST(StringFormat, TableOfCases) {
    // Thirty digits, beyond any 64-bit integer, so the value must be printed from the big number
    // itself.
    const mpz_class big("123456789012345678901234567890");
    // Halves round away from zero: 2.5 with F0 gives 3, where rounding to even would give 2.
    // Rounding starts from the shortest decimal text: 1.005f is stored slightly below 1.005, yet
    // F2 gives 1.01. A result that rounds to zero loses its minus sign. Without a specifier,
    // 0.0001 stays plain while 0.00001 becomes 1E-05, with at least two exponent digits.
    const std::vector<Case> cases = {
        {"braces", Lum::StringFormat("{{a}} {0}", 1), "{a} 1"},
        {"X2 0", Lum::StringFormat("{0:X2}", 0), "00"},
        {"X2 255", Lum::StringFormat("{0:X2}", 255), "FF"},
        {"X2 -1 int32", Lum::StringFormat("{0:X2}", -1), "FFFFFFFF"},
        {"x4 int16", Lum::StringFormat("{0:x4}", static_cast<short>(-2)), "fffe"},
        {"X int64", Lum::StringFormat("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {"D3 7", Lum::StringFormat("{0:D3}", 7), "007"},
        {"D3 -7", Lum::StringFormat("{0:D3}", -7), "-007"},
        {"000 7", Lum::StringFormat("{0:000}", 7), "007"},
        {"000 -7", Lum::StringFormat("{0:000}", -7), "-007"},
        {"000 float rounds", Lum::StringFormat("{0:000}", 7.5f), "008"},
        {"F0 2.5f", Lum::StringFormat("{0:F0}", 2.5f), "3"},
        {"F0 100.5", Lum::StringFormat("{0:F0}", 100.5), "101"},
        {"F2 1.125", Lum::StringFormat("{0:F2}", 1.125), "1.13"},
        {"F2 1.005f", Lum::StringFormat("{0:F2}", 1.005f), "1.01"},
        {"F2 -0.001", Lum::StringFormat("{0:F2}", -0.001), "0.00"},
        {"F default", Lum::StringFormat("{0:F}", 3.14159), "3.14"},
        {"F2 int", Lum::StringFormat("{0:F2}", 5), "5.00"},
        {"F1 carry", Lum::StringFormat("{0:F1}", 9.96), "10.0"},
        {"F2 -1.5", Lum::StringFormat("{0:F2}", -1.5), "-1.50"},
        {"0.1f", Lum::StringFormat("{0}", 0.1f), "0.1"},
        {"999.0", Lum::StringFormat("{0}", 999.0), "999"},
        {"-2500", Lum::StringFormat("{0}", -2500.0f), "-2500"},
        {"1e15", Lum::StringFormat("{0}", 1e15), "1E+15"},
        {"1e-6", Lum::StringFormat("{0}", 1e-6), "1E-06"},
        {"1.5e-6", Lum::StringFormat("{0}", 1.5e-6), "1.5E-06"},
        {"1e-5", Lum::StringFormat("{0}", 1e-5), "1E-05"},
        {"1.23e-5", Lum::StringFormat("{0}", 0.0000123), "1.23E-05"},
        {"9.5e-5f", Lum::StringFormat("{0}", 0.000095f), "9.5E-05"},
        {"1e-4", Lum::StringFormat("{0}", 0.0001), "0.0001"},
        {"-1.5e-4", Lum::StringFormat("{0}", -0.00015), "-0.00015"},
        {"123456.75", Lum::StringFormat("{0}", 123456.75), "123456.75"},
        {"negative zero", Lum::StringFormat("{0}", -0.0), "0"},
        {"NaN", Lum::StringFormat("{0}", std::nan("")), "NaN"},
        {"inf", Lum::StringFormat("{0}", std::numeric_limits<float>::infinity()), "Infinity"},
        {"-inf", Lum::StringFormat("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {"True", Lum::StringFormat("{0} {1}", true, false), "True False"},
        {"char", Lum::StringFormat("{0}", 'c'), "c"},
        {"big", Lum::StringFormat("{0}", big), "123456789012345678901234567890"},
        {"big D", Lum::StringFormat("{0:D3}", mpz_class(-5)), "-005"},
        {"text kinds", Lum::StringFormat("{0}{1}{2}", std::string("a"), std::string_view("b"), "c"), "abc"},
        {"null text", Lum::StringFormat("[{0}]", static_cast<const char*>(nullptr)), "[]"},
        {"ToString", Lum::StringFormat("{0}", Named{}), "named"},
        {"reuse and order", Lum::StringFormat("{1}{0}{1}", "a", "b"), "bab"},
        {"unsigned", Lum::StringFormat("{0}", std::uint64_t{18446744073709551615u}), "18446744073709551615"},
        {"int min", Lum::StringFormat("{0}", std::numeric_limits<std::int64_t>::min()),
         "-9223372036854775808"},
    };
    // The label is printed on failure because several cases expect the same text, such as 007.
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.label;
}

TEST(StringFormat, RunTimeArgumentList) {
    const std::vector<Lum::FormatArg> args = {Lum::FormatArg(1), Lum::FormatArg("x")};
    // The arguments arrive as one span, and the placeholders index into it just as they do with
    // separate arguments.
    EXPECT_EQ(Lum::StringFormat("{0}-{1}", std::span<const Lum::FormatArg>(args)), "1-x");
}

// Offsets count from zero. An unclosed item, a missing index or an index that is too large points
// at the opening brace, so "x{1}" gives 1. An alignment points at its comma and a bad specifier at
// its first character, so "{0:Q}" gives 3.
TEST(StringFormat, ErrorsNameTheTextAndOffset) {
    struct ErrorCase {
        const char* format;
        std::size_t offset;
    };
    const std::vector<ErrorCase> cases = {
        {"a { b", 2},     // lone opening brace
        {"a } b", 2},     // lone closing brace
        {"{0", 0},        // unclosed item
        {"{0:X2", 0},     // unclosed item with specifier
        {"x{1}", 1},      // index past the arguments
        {"{0,5}", 2},     // alignment
        {"{a}", 0},       // no index
        {"{0:Q}", 3},     // unknown specifier
        {"{0:0.00}", 3},  // custom pattern
        {"{0:X2}", 3},    // wrong kind below (text)
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ErrorCase& c = cases[i];
        try {
            // X2 is valid for the integer the other cases pass, so the last entry needs a text
            // argument to fail. It must stay last, because it is picked by position.
            if (i + 1 == cases.size())
                Lum::StringFormat(c.format, "text");
            else
                Lum::StringFormat(c.format, 1);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.format;
        } catch (const Lum::FormatError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.format;
            EXPECT_NE(std::string(e.what()).find(c.format), std::string::npos) << e.what();
        }
    }
    // A specifier must suit the argument's type: D refuses a double and a char, and F refuses a
    // bool.
    EXPECT_THROW(Lum::StringFormat("{0:D2}", 1.5), Lum::FormatError);
    EXPECT_THROW(Lum::StringFormat("{0:F2}", true), Lum::FormatError);
    EXPECT_THROW(Lum::StringFormat("{0:D2}", 'c'), Lum::FormatError);
}

TEST(StringFormat, DefaultTextOfAny) {
    EXPECT_EQ(Lum::DefaultTextOfAny(std::any(0.1f)).value(), "0.1");
    EXPECT_EQ(Lum::DefaultTextOfAny(std::any(std::string("s"))).value(), "s");
    EXPECT_EQ(Lum::DefaultTextOfAny(std::any(true)).value(), "True");
    // An unsupported type and an empty any both give no value, so a caller has to check before
    // calling value().
    EXPECT_FALSE(Lum::DefaultTextOfAny(std::any(std::vector<int>{})).has_value());
    EXPECT_FALSE(Lum::DefaultTextOfAny(std::any()).has_value());
}

}  // namespace
