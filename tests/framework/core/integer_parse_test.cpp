/*
 * Checks that integer parsing accepts a text only when all of it, apart from blanks around it, is
 * one decimal number in range, through the optional-returning 32-bit call and the throwing calls
 * of both widths.
 */
#include "framework/core/integer_parse.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(IntegerParse, AcceptsOnlyWholeDecimalTexts) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"  12 \t", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", {}},
        {"", {}},
        {"  ", {}},
        {"-", {}},
        {"+-1", {}},
        {"1 2", {}},
        {"4x", {}},
        {"0x10", {}},
        {"1.0", {}},
        {"- 1", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lum::TryParseInt32(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IntegerParse, ThrowsNamingTheText) {
    try {
        Lum::ParseInt32("1_2");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"1_2\""), std::string::npos);
    }
    // The largest 64-bit value still parses, blanks included; one more, ending in 808, no longer
    // fits and must throw instead of wrapping.
    EXPECT_EQ(Lum::ParseInt64(" 9223372036854775807 "), 9223372036854775807);
    EXPECT_THROW(Lum::ParseInt64("9223372036854775808"), std::invalid_argument);
}

}  // namespace
