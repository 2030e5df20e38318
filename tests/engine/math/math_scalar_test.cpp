/*
 * Pins the scalar helpers at the places where plain C++ arithmetic is undefined or surprising:
 * float to integer conversion out of range, NaN, ties in rounding, subnormal numbers and signed
 * overflow. The rounding table runs one input through four conversions at once, and the rest are
 * direct checks of single results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/scalar_math.h"

namespace engine::math {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(MathScalar, ConstantsHaveTheirFloatValues) {
    EXPECT_EQ(kPi, 3.1415927f);
    EXPECT_EQ(kDeg2Rad, 0.017453292f);
    EXPECT_NEAR(kRad2Deg * kDeg2Rad, 1.0f, 1e-6f);
    // The smallest positive float, 2^-149, and not the gap between 1 and the next float that
    // std::numeric_limits calls epsilon.
    EXPECT_EQ(kEpsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(kEpsilon, 0.0f);  // not flushed to zero
}

TEST(MathScalar, DenormalsAreKept) {
    volatile float tiny = kEpsilon;  // volatile: computed at run time, under the build's float mode
    // 2^-149 doubled is 2^-148, still subnormal and exact. In a flush-to-zero mode it would become
    // 0, and tolerances built on kEpsilon would vanish with it.
    const float doubled = tiny * 2.0f;
    EXPECT_EQ(std::fpclassify(doubled), FP_SUBNORMAL);
    EXPECT_GT(doubled, 0.0f);
    EXPECT_EQ(doubled / 2.0f, kEpsilon);
    volatile float smallest = std::numeric_limits<float>::min();
    // Starts from a normal number, so this covers results that become subnormal, here 2^-126 / 4 =
    // 2^-128.
    EXPECT_EQ(std::fpclassify(smallest / 4.0f), FP_SUBNORMAL);
}

// One input with the result expected from each conversion.
struct RoundCase {
    float in;
    int floor, ceil, round, trunc;
};

class MathRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathRounding, ConvertsWithSaturationAndHalfToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(FloorToInt(c.in), c.floor);
    EXPECT_EQ(CeilToInt(c.in), c.ceil);
    EXPECT_EQ(RoundToInt(c.in), c.round);
    EXPECT_EQ(TruncToInt(c.in), c.trunc);
}

// Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. NaN maps to 0 and
// out-of-range values stop at the nearer int limit, where a bare cast would be undefined.
// 2147483520 is the largest float below 2^31, 128 short of it, and must pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, MathRounding,
    ::testing::Values(RoundCase{0.5f, 0, 1, 0, 0}, RoundCase{1.5f, 1, 2, 2, 1}, RoundCase{2.5f, 2, 3, 2, 2},
                      RoundCase{3.5f, 3, 4, 4, 3}, RoundCase{-0.5f, -1, 0, 0, 0},
                      RoundCase{-1.5f, -2, -1, -2, -1}, RoundCase{-2.5f, -3, -2, -2, -2},
                      RoundCase{2.4999998f, 2, 3, 2, 2}, RoundCase{-2.7f, -3, -2, -3, -2},
                      RoundCase{0.0f, 0, 0, 0, 0}, RoundCase{kNaN, 0, 0, 0, 0},
                      RoundCase{std::numeric_limits<float>::infinity(), kIntMax, kIntMax, kIntMax, kIntMax},
                      RoundCase{-std::numeric_limits<float>::infinity(), kIntMin, kIntMin, kIntMin, kIntMin},
                      RoundCase{3e9f, kIntMax, kIntMax, kIntMax, kIntMax},
                      RoundCase{-3e9f, kIntMin, kIntMin, kIntMin, kIntMin},
                      // 2^31 is the first float beyond the int range; -2^31 is exactly its minimum.
                      RoundCase{2147483648.0f, kIntMax, kIntMax, kIntMax, kIntMax},
                      RoundCase{-2147483648.0f, kIntMin, kIntMin, kIntMin, kIntMin},
                      RoundCase{2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520}));

TEST(MathScalar, DoubleConversionsSaturateToo) {
    // A double can hold a fraction this close to the limit: .4 rounds down to the maximum itself,
    // while the next line is one past it.
    EXPECT_EQ(RoundToInt(2147483647.4), kIntMax);
    EXPECT_EQ(RoundToInt(2147483648.0), kIntMax);
    // The floor would be -2147483649, one below the int minimum.
    EXPECT_EQ(FloorToInt(-2147483648.5), kIntMin);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_EQ(RoundToInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundToInt64(-1e30), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundToInt64(4.5), 4);
}

TEST(MathScalar, RoundIsHalfToEven) {
    EXPECT_EQ(Round(0.5f), 0.0f);
    EXPECT_EQ(Round(1.5f), 2.0f);
    EXPECT_EQ(Round(-2.5f), -2.0f);
}

TEST(MathScalar, ClampLetsNaNThrough) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    // NaN is not turned into a bound, so a caller that needs a number must test for it.
    EXPECT_TRUE(std::isnan(Clamp(kNaN, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Clamp01(kNaN)));
    EXPECT_EQ(Clamp01(std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ(Clamp(7, 0, 3), 3);
}

TEST(MathScalar, FmodKeepsTheDividendSignRepeatDoesNot) {
    EXPECT_EQ(Fmod(-370.0f, 360.0f), -10.0f);
    EXPECT_EQ(Fmod(370.0f, 360.0f), 10.0f);
    // -0.0f compares equal to 0.0f, so the sign needs the signbit check that follows.
    EXPECT_EQ(Fmod(-0.0f, 360.0f), 0.0f);
    EXPECT_TRUE(std::signbit(Fmod(-0.0f, 360.0f)));
    EXPECT_EQ(Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_EQ(Repeat(720.0f, 360.0f), 0.0f);
    // The value climbs to 2 and comes back: 3 is 1 past the top, giving 2 - 1 = 1.
    EXPECT_EQ(PingPong(3.0f, 2.0f), 1.0f);
    // The short way round: 10 - 350 = -340, plus a full turn is 20.
    EXPECT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
}

TEST(MathScalar, ApproximatelyUsesRelativeAndDenormalTolerance) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands, about one millionth of the larger: near 1e6 it is
    // about 1, so 0.5 passes and 2 does not.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
    // Near zero a fixed floor of 8 * kEpsilon takes over, and the comparison is strict: 7 passes,
    // 8 fails.
    EXPECT_TRUE(Approximately(0.0f, 7.0f * kEpsilon));
    EXPECT_FALSE(Approximately(0.0f, 8.0f * kEpsilon));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
    EXPECT_FALSE(Approximately(kNaN, kNaN));
}

TEST(MathScalar, LerpClampsInverseLerpHandlesEqualEnds) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would divide by zero; the answer is 0 wherever the value lies.
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The remaining distance, 1, is less than the step of 3, so it lands on the target.
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathScalar, WrappingArithmeticNeverOverflowsSigned) {
    // Signed overflow is undefined in C++; these helpers promise two's complement wrapping
    // instead.
    EXPECT_EQ(WrappingAdd(std::int32_t{kIntMax}, std::int32_t{1}), kIntMin);
    EXPECT_EQ(WrappingSub(std::int32_t{kIntMin}, std::int32_t{1}), kIntMax);
    // 2^16 * 2^16 = 2^32, whose low 32 bits are all 0.
    EXPECT_EQ(WrappingMul(std::int32_t{65536}, std::int32_t{65536}), 0);
    EXPECT_EQ(WrappingAdd(std::numeric_limits<std::int64_t>::max(), std::int64_t{1}),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(WrappingMul(std::int64_t{-3}, std::int64_t{5}), -15);
}

}  // namespace
}  // namespace engine::math
