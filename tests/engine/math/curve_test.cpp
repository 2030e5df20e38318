/*
 * Checks a keyframed cubic curve against values worked out by hand. The evaluation tests sample
 * between, on and beyond the keys, and the editing tests follow the index that each change
 * returns. No state is shared, so the tests can run in any order.
 */
#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

class CurveEaseInOut : public ::testing::TestWithParam<float> {};

// With zero tangents on a unit interval the cubic reduces to 3t^2 - 2t^3; t = 0.25 gives 0.1875 -
// 0.03125 = 0.15625.
TEST_P(CurveEaseInOut, FlatTwoKeyCurveIsSmoothStep) {
    const float t = GetParam();
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(t), 3.0f * t * t - 2.0f * t * t * t, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, CurveEaseInOut,
                         ::testing::Values(0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f));

TEST(Curve, ClampedOutsideTheKeys) {
    const Curve ease = Curve::EaseInOut(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_EQ(ease.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(ease.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(ease.Evaluate(3.0f), 6.0f);
    EXPECT_EQ(ease.Evaluate(100.0f), 6.0f);
    EXPECT_EQ(ease.Evaluate(std::numeric_limits<float>::infinity()), 6.0f);
    EXPECT_EQ(ease.Evaluate(-std::numeric_limits<float>::infinity()), 2.0f);
    // Scaled by interval and value range: the middle is the mean.
    EXPECT_NEAR(ease.Evaluate(2.0f), 4.0f, 1e-6f);
    // Time 1.5 lies a quarter of the way from 1 to 3, so the value is 2 + 4 * 0.15625 = 2.625.
    EXPECT_NEAR(ease.Evaluate(1.5f), 2.0f + 4.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
}

TEST(Curve, OneKeyIsConstantNoKeyIsZero) {
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    Curve one;
    // AddKey returns the index at which the key was placed.
    EXPECT_EQ(one.AddKey(2.0f, 7.0f), 0);
    EXPECT_EQ(one.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(9.0f), 7.0f);
}

// Tangents are slopes per unit of time, so the cubic must multiply them by the interval's length.
// At t = 0.5 on the line the values give 0.625 and the scaled tangents 0.375, in all 1.0; unscaled
// tangents would give 0.8125.
TEST(Curve, TangentsAreScaledByTheInterval) {
    // Slope 2 on both keys over an interval of 2: a straight line.
    const Curve line = Curve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f);
    // A peak through a middle key with flat tangents.
    const Curve bump({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0), Keyframe(2, 0, 0, 0)});
    EXPECT_EQ(bump.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(bump.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(bump.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
}

// An infinite tangent put into the cubic would give infinity or NaN, so the segment holds its left
// value instead. The jump comes exactly at the right key, not before.
TEST(Curve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

// The index is the key's place after sorting: 0.0 goes in front of 1.0 and gets 0, 0.5 goes
// between them and gets 1. A taken time or NaN gives -1 and leaves the curve as it was, so the
// value at 0.5 stays 5.
TEST(Curve, AddKeyKeepsTimeOrderAndRefusesTakenTimes) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 3);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    ASSERT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.key(1).value, 5.0f);
    EXPECT_EQ(curve.FirstKeyTime(), 0.0f);
    EXPECT_EQ(curve.LastKeyTime(), 2.0f);
    // The constructor sorts too and drops the second key at time 3, leaving times 1, 2 and 3.
    const Curve unordered({Keyframe(3, 0), Keyframe(1, 0), Keyframe(3, 9), Keyframe(2, 0)});
    ASSERT_EQ(unordered.length(), 3);
    EXPECT_EQ(unordered.keys()[0].time, 1.0f);
    EXPECT_EQ(unordered.keys()[2].value, 0.0f);  // the first key at time 3 won
}

TEST(Curve, MoveAndRemoveKeys) {
    Curve curve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    // Moving a key can change its index: times 0, 1, 2 become 1, 1.5, 2, so the moved key is now
    // at 1.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.5f, 7)), 1);
    EXPECT_EQ(curve.key(1).value, 7.0f);
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2, 9)), -1);  // time 2 is taken: unchanged
    EXPECT_EQ(curve.key(1), Keyframe(1.5f, 7));
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(5), std::out_of_range);
    EXPECT_THROW(curve.key(-1), std::out_of_range);
}

TEST(Curve, EmptyCurveHasNoKeyTimes) {
    const Curve empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_THROW(empty.LastKeyTime(), std::out_of_range);
    EXPECT_THROW(empty.FirstKeyTime(), std::out_of_range);
}

// NaN is neither before the first key nor after the last, so it must come out as NaN and not as an
// end value.
TEST(Curve, NaNTimePassesThrough) {
    EXPECT_TRUE(std::isnan(Curve::EaseInOut(0, 0, 1, 1).Evaluate(std::nanf(""))));
}

}  // namespace
}  // namespace engine
