/*
 * Evaluates a quadratic curve at its ends, its middle and outside the 0 to 1 range.
 */
#include "framework/core/bezier2.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(Bezier2Test, EndsAndMiddle) {
    const CommonUtility::Bezier2 arc({0, 0, 0}, {2, 4, 0}, {4, 0, 2});
    EXPECT_EQ(arc.GetPointAtTime(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(arc.GetPointAtTime(1), (Vector3{4, 0, 2}));
    EXPECT_EQ(arc.GetPointAtTime(0.5f), (Vector3{2, 2, 0.5f}));  // (p0 + 2 p1 + p2) / 4
    // At t = 2 the weights are 1, -4 and 4, so y = -4 x 4 = -16.
    EXPECT_EQ(arc.GetPointAtTime(2), (Vector3{8, -16, 8}));       // t is not clamped
}

}  // namespace
