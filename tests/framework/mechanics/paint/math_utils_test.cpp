// Spline math: Bezier tables, rotation Beziers, moving frames (also on degenerate polylines), distances.
#include "framework/mechanics/paint/math_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/framework/mechanics/paint/path_fixtures.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

using path_test::ExpectNear;
using path_test::kTol;

// Rotations equal up to sign.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation but have a dot product of -1, hence the abs. For unit
    // quaternions the value is the cosine of half the angle between them, so 1e-5 lets through
    // about half a degree.
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

TEST(MathUtilsTest, FloatBezierTable) {
    struct Case {
        float p0, p1, p2, p3, t, expected;
    };
    // At t = 0.5 the weights are 1, 3, 3, 1 over 8, so 1, 1, 3, 3 gives (1 + 3 + 9 + 3) / 8 = 2.
    // Evenly spaced points 0, 1, 2, 3 reduce the curve to 3t, which makes the values outside 0..1
    // easy to check: 1.5 gives 4.5.
    const Case cases[] = {
        {0, 0, 1, 1, 0.5f, 0.5f}, {1, 1, 3, 3, 0.5f, 2},    {0, 1, 2, 3, 0.0f, 0},   {0, 1, 2, 3, 0.3f, 0.9f},
        {0, 1, 2, 3, 1.0f, 3},    {0, 1, 2, 3, 1.5f, 4.5f}, {0, 1, 2, 3, -1, -3},  // t is not clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathUtils::FloatBezier(c.p0, c.p1, c.p2, c.p3, c.t), c.expected, kTol) << c.t;
    // At t = 0.25 the weights are 27, 27, 9, 1 over 64: x = (9 + 1) / 64 = 0.15625 and z = (27 -
    // 9) / 64 = 0.28125.
    ExpectNear(MathUtils::Vector3Bezier({0, 0, 0}, {0, 0, 1}, {1, 0, -1}, {1, 0, 0}, 0.25f), {0.15625f, 0, 0.28125f});
}

TEST(MathUtilsTest, QuaternionNormalizeDividesWheneverTheLengthIsPositive) {
    // A length of 0 cannot be divided by; the result is the identity rotation, not NaN.
    const Quaternion zero = MathUtils::QuaternionNormalize({0, 0, 0, 0});
    EXPECT_EQ(zero.w, 1.0f);
    EXPECT_EQ(zero.x, 0.0f);
    const Quaternion two = MathUtils::QuaternionNormalize({0, 0, 0, 2});
    EXPECT_EQ(two.w, 1.0f);
    // Far below the engine's own normalise threshold, still divided.
    const Quaternion tiny = MathUtils::QuaternionNormalize({0, 3e-7f, 0, 4e-7f});
    EXPECT_NEAR(tiny.y, 0.6f, 1e-6f);
    EXPECT_NEAR(tiny.w, 0.8f, 1e-6f);
}

// The second and fourth arguments are the neighbours, and they must not influence the result at
// any t. Unlike FloatBezier, t is held to 0..1 here: -0.5 gives the first rotation and 1.5 the
// second.
TEST(MathUtilsTest, QuaternionBezierEndsOnItsTwoRotationsWhateverTheNeighbours) {
    const Quaternion p = Quaternion::Euler(10, 20, 30);
    const Quaternion next = Quaternion::Euler(-40, 80, 5);
    const Quaternion neighbours[][2] = {{Quaternion::identity, Quaternion::identity},
                                        {Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 0, 170)},
                                        {Quaternion::Euler(0, 180, 0), Quaternion::Euler(45, 45, 45)}};
    for (const auto& pair : neighbours) {
        ExpectSameRotation(MathUtils::QuaternionBezier(p, pair[0], next, pair[1], 0), p);
        ExpectSameRotation(MathUtils::QuaternionBezier(p, pair[0], next, pair[1], 1), next);
        ExpectSameRotation(MathUtils::QuaternionBezier(p, pair[0], next, pair[1], -0.5f), p);
        ExpectSameRotation(MathUtils::QuaternionBezier(p, pair[0], next, pair[1], 1.5f), next);
        ExpectSameRotation(MathUtils::QuaternionBezier(p, pair[0], next, pair[1], 0.4f),
                           MathUtils::QuaternionBezier(p, Quaternion::identity, next, Quaternion::identity, 0.4f));
    }
}

// Parallel lists: entry i of each belongs to knot i and together they form one frame.
struct Frames {
    std::vector<Vector3> normals, tangents, bitangents;
};

// CalcVectors writes into lists owned by the caller; this starts it on empty ones and hands them
// back together.
Frames Calc(const std::vector<Vector3>& knots) {
    Frames f;
    MathUtils::CalcVectors(knots, f.normals, f.tangents, f.bitangents);
    return f;
}

// The expected normal is up x tangent: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). On a vertical line that
// product is zero, so a slightly tilted up vector is needed: (0, 1, 0.01) x (0, 1, 0) = (-0.01, 0,
// 0), which normalises to (-1, 0, 0).
TEST(MathUtilsTest, CalcVectorsOnStraightAndVerticalLines) {
    const Frames straight = Calc({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    ASSERT_EQ(straight.tangents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ExpectNear(straight.tangents[i], {0, 0, 1});
        ExpectNear(straight.normals[i], {1, 0, 0});
        ExpectNear(straight.bitangents[i], {0, 1, 0});
    }
    const Frames vertical = Calc({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    for (int i = 0; i < 3; ++i) {
        ExpectNear(vertical.tangents[i], {0, 1, 0});
        ExpectNear(vertical.normals[i], {-1, 0, 0});  // against (0, 1, 0.01)
    }
    // A reversal takes the outgoing direction.
    const Frames back = Calc({{0, 0, 0}, {0, 0, 1}, {0, 0, 0}});
    // At the turning knot the incoming (0, 0, 1) and the outgoing (0, 0, -1) add up to zero, so
    // their sum gives no tangent.
    ExpectNear(back.tangents[1], {0, 0, -1});
}

TEST(MathUtilsTest, CalcVectorsLooksAheadAndStopsAtTheEnd) {
    // Knots 0 and 1 coincide, so the first tangent has to come from the next knot that differs,
    // knot 2.
    const Frames repeated = Calc({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    ExpectNear(repeated.tangents[0], {1, 0, 0});
    // Coincident last samples: no direction left, the previous tangent carries on (no read past the end).
    const Frames tail = Calc({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2}});
    ASSERT_EQ(tail.tangents.size(), 5u);
    ExpectNear(tail.tangents[3], {0, 0, 1});
    ExpectNear(tail.tangents[4], {0, 0, 1});
    // All identical: forward everywhere, finite frames.
    const Frames same = Calc(std::vector<Vector3>(100, Vector3(3, 4, 5)));
    ASSERT_EQ(same.tangents.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        ExpectNear(same.tangents[i], {0, 0, 1});
        ExpectNear(same.normals[i], {1, 0, 0});
    }
    // Fewer than two points leave the lists as they were.
    Frames untouched;
    // A marker value: if the call cleared or refilled the list, the 9s would be gone.
    untouched.normals = {{9, 9, 9}};
    MathUtils::CalcVectors({{1, 2, 3}}, untouched.normals, untouched.tangents, untouched.bitangents);
    ASSERT_EQ(untouched.normals.size(), 1u);
    EXPECT_EQ(untouched.normals[0], Vector3(9, 9, 9));
}

TEST(MathUtilsTest, DistancesIntersectionsAndRotations) {
    EXPECT_NEAR(MathUtils::PointLineDistance({0, 1, 0}, {0, 0, 0}, {1, 0, 0}), 1.0f, kTol);
    // Both line points coincide, so there is no direction; the result is the distance to that
    // point, 5 for the 3-4-5 triangle.
    EXPECT_NEAR(MathUtils::PointLineDistance({3, 4, 0}, {0, 0, 0}, {0, 0, 0}), 5.0f, kTol);
    // On the line the radicand rounds below zero: 0, not NaN.
    const Vector3 a(0.1f, 0.3f, 0.7f), b(0.7f, 1.9f, -1.1f);
    for (int k = 0; k <= 20; ++k) {
        // The factor runs from -1 to 2.4, so the samples also lie before a and beyond b: the
        // distance is to the endless line, not to the segment.
        const float on = MathUtils::PointLineDistance(Vector3::LerpUnclamped(a, b, k * 0.17f - 1), a, b);
        EXPECT_FALSE(std::isnan(on)) << k;
        EXPECT_NEAR(on, 0.0f, 1e-3f) << k;
    }
    // The plane is given by its normal first and then a point on it. The ray direction has length
    // 2 and needs no normalising: 5 / 2 = 2.5 steps of it reach z = 5.
    ExpectNear(MathUtils::RayPlaneIntersect({1, 0, 0}, {0, 0, 2}, {0, 0, 1}, {0, 0, 5}), {1, 0, 5});
    ExpectNear(MathUtils::RotateAround({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90), {0, 0, -1});
    // Only the offset from the centre turns: (1, 0, 0) becomes (0, 0, -1), and adding the centre
    // (1, 5, 1) gives (1, 5, 0).
    ExpectNear(MathUtils::RotateAround({2, 5, 1}, {1, 5, 1}, {0, 1, 0}, 90), {1, 5, 0});
}

}  // namespace
