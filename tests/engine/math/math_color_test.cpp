/*
 * Checks float colours and their four-byte form: tolerant equality, blending, channel arithmetic
 * and conversion both ways. The byte conversion is driven by a table of edge values, and the last
 * test takes bytes to floats and back to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/math/color.h"

namespace engine {
namespace {

// Four floats and four bytes with no padding, so arrays of either can be copied as raw memory.
static_assert(std::is_trivially_copyable_v<Color> && sizeof(Color) == 16);
static_assert(std::is_trivially_copyable_v<Color32> && sizeof(Color32) == 4);

// A difference of 0.000005 in red still counts as equal and 0.00002 does not, so the tolerance
// lies between the two.
TEST(MathColor, EqualityIsApproximateLikeVectors) {
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.0f), Color::gray);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.0f), Color(0.500005f, 0.5f, 0.5f, 1.0f));
    EXPECT_NE(Color(0.5f, 0.5f, 0.5f, 1.0f), Color(0.50002f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color(1, 0, 0), Color::red);  // alpha defaults to 1
    EXPECT_EQ(Color::clear.a, 0.0f);
}

// Lerp limits its factor to 0..1, while LerpUnclamped and the operators do not limit the result.
// Alpha is treated like the other channels, so red + green has alpha 2.
TEST(MathColor, LerpClampsAndOperatorsAreChannelWise) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, -3.0f), Color::black);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
}

struct ByteCase {
    float channel;
    int byte;
};

class MathColor32 : public ::testing::TestWithParam<ByteCase> {};

// Only the 2.5 case tells half-to-even from half-up, which would give 3; 127.5 and 1.5 go up under
// both. NaN must become 0 and infinity 255 before the integer cast, which is undefined for them.
TEST_P(MathColor32, ClampScaleRoundHalfToEven) {
    const ByteCase& c = GetParam();
    EXPECT_EQ(Color32::ToByte(c.channel), c.byte);
    EXPECT_EQ(Color32(Color(c.channel, 0, 0, 1)).r, c.byte);
}

INSTANTIATE_TEST_SUITE_P(Table, MathColor32,
                         ::testing::Values(ByteCase{0.0f, 0}, ByteCase{1.0f, 255}, ByteCase{-0.5f, 0},
                                           ByteCase{7.0f, 255},
                                           ByteCase{0.5f, 128},  // 127.5 rounds to even 128
                                           ByteCase{1.5f / 255.0f, 2},
                                           ByteCase{2.5f / 255.0f, 2},  // 1.5 -> 2, 2.5 -> 2
                                           ByteCase{0.2f, 51}, ByteCase{std::nanf(""), 0},
                                           ByteCase{std::numeric_limits<float>::infinity(), 255}));

TEST(MathColor32Conversion, BackDividesBy255) {
    const Color32 c(255, 0, 51, 128);
    const Color back = c.ToColor();
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 0.0f);
    EXPECT_EQ(back.b, 51 / 255.0f);
    EXPECT_EQ(back.a, 128 / 255.0f);
    EXPECT_EQ(Color32(back), c);
    // The middle of 0 and 255 is 127.5, which rounds to 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(128, 128, 128, 128));
}

}  // namespace
}  // namespace engine
