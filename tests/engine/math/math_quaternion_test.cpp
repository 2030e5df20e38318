/*
 * Fixes the conventions of Quaternion: the sense of positive turns, the order of products and
 * Euler angles, and the results for degenerate input. Rotations are mostly compared by what they
 * do to vectors, because q and -q describe the same turn with different components. Two
 * parameterised suites run tables of cases, one reading Euler angles back and one turning one
 * direction onto another. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/quaternion.h"

namespace engine {
namespace {

static_assert(std::is_trivially_copyable_v<Quaternion> && sizeof(Quaternion) == 16);

// Compares component by component with a tolerance the caller picks, so a failure names the axis
// that is off.
void ExpectVectorNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Same rotation: same images of two axes (q and -q both count).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
    // One axis is not enough: a turn about forward leaves forward in place, and just the image of
    // up reveals it.
    ExpectVectorNear(a * Vector3::forward, b * Vector3::forward, tolerance);
    ExpectVectorNear(a * Vector3::up, b * Vector3::up, tolerance);
}

TEST(MathQuaternion, PositiveTurnAboutYTurnsForwardTowardRight) {
    ExpectVectorNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right, 1e-6f);
    ExpectVectorNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down, 1e-6f);
    ExpectVectorNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up, 1e-6f);
    ExpectVectorNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right, 1e-6f);
    // The tolerance of 0 demands that identity returns the vector without any rounding.
    ExpectVectorNear(Quaternion::identity * Vector3(1, 2, 3), Vector3(1, 2, 3), 0.0f);
    EXPECT_EQ(Quaternion(), Quaternion::identity);
}

TEST(MathQuaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    // Off every axis and of no special length, so a swapped order cannot pass by symmetry.
    const Vector3 v(0.3f, -0.5f, 2.0f);
    ExpectVectorNear((a * b) * v, a * (b * v), 1e-5f);
    // Forward, turned down by b, then about y by a stays down; the other order ends at right.
    ExpectVectorNear((a * b) * Vector3::forward, Vector3::down, 1e-6f);
    ExpectVectorNear((b * a) * Vector3::forward, Vector3::right, 1e-6f);
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    const float x = 20, y = 40, z = 70;
    // The rightmost factor acts first, hence z, then x, then y. Swapping factors here would
    // describe another convention.
    const Quaternion composed =
        Quaternion::Euler(0, y, 0) * Quaternion::Euler(x, 0, 0) * Quaternion::Euler(0, 0, z);
    ExpectSameRotation(Quaternion::Euler(x, y, z), composed);
    ExpectSameRotation(Quaternion::Euler(Vector3(x, y, z)), composed);
}

// Angles put into Euler and the angles expected back. The two may differ in numbers while naming
// the same rotation.
struct EulerCase {
    Vector3 in;
    Vector3 out;  // what eulerAngles reads back, each in [0, 360)
};

class MathEulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(MathEulerRoundTrip, ReadsBackInRangeAndSameRotation) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
        // Index i is streamed so that a failure shows which of x, y and z broke the range.
        EXPECT_GE(e[i], 0.0f) << i;
        EXPECT_LT(e[i], 360.0f) << i;
        // -0.0f passes the >= 0 check above, so the sign bit is tested by itself.
        EXPECT_FALSE(std::signbit(e[i])) << i;
    }
    // The tolerance is in degrees, and is looser than for vectors because angles recovered from a
    // quaternion pick up more rounding near x = 90.
    ExpectVectorNear(e, c.out, 2e-3f);
    // Holds for the rows whose angles changed as well: whatever eulerAngles returns must rebuild
    // the rotation it came from.
    ExpectSameRotation(Quaternion::Euler(e), q, 1e-4f);
}

// Negative input wraps by a full turn, so -10 reads 350. In gimbal lock the y and z turns share an
// axis, and which way z folds depends on the sign of x. At x = 90 it is subtracted: 40 - 25 = 15,
// and 0 - 30 = -30 reads 330. At x = -90, read as 270, it is added: 10 + 20 = 30.
INSTANTIATE_TEST_SUITE_P(
    Table, MathEulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                      EulerCase{{10, 200, 300}, {10, 200, 300}}, EulerCase{{-10, -20, -30}, {350, 340, 330}},
                      EulerCase{{360, 720, -360}, {0, 0, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                      EulerCase{{0, -0.0f, 0}, {0, 0, 0}}, EulerCase{{80, 10, 20}, {80, 10, 20}},
                      // x beyond 90 reads back as the equivalent x in [-90, 90] with y and z turned by 180.
                      EulerCase{{120, 0, 0}, {60, 180, 180}}, EulerCase{{180, 0, 0}, {0, 180, 180}},
                      // Gimbal lock: z folds into y, z reads 0.
                      EulerCase{{90, 0, 0}, {90, 0, 0}}, EulerCase{{90, 30, 0}, {90, 30, 0}},
                      EulerCase{{90, 0, 30}, {90, 330, 0}}, EulerCase{{90, 40, 25}, {90, 15, 0}},
                      EulerCase{{-90, 30, 0}, {270, 30, 0}}, EulerCase{{-90, 0, 30}, {270, 30, 0}},
                      EulerCase{{270, 10, 20}, {270, 30, 0}}));

TEST(MathQuaternion, EulerAnglesNearlyFullTurnReadsZeroNot360) {
    // Floats near 360 are about 3e-5 apart, so -1e-6 + 360 rounds to 360 itself. A plain wrap
    // would therefore leave the half-open range.
    const Vector3 e = Quaternion::Euler(0, -1e-6f, 0).eulerAngles();
    EXPECT_LT(e.y, 360.0f);
    // Either side of the seam is accepted, 0 or just below 360, but not 360.
    EXPECT_TRUE(e.y == 0.0f || e.y > 359.99f);
    EXPECT_EQ(Quaternion(0, 0, 0, 1).eulerAngles(), Vector3::zero);
}

TEST(MathQuaternion, AngleAxisNormalisesTheAxisAndZeroAxisIsIdentity) {
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::AngleAxis(90, Vector3::up));
    const Quaternion q = Quaternion::AngleAxis(90, Vector3(0, 5, 0));
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
    // An axis this short counts as zero: its direction is not trusted, and the 90 degrees are
    // dropped.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3(1e-6f, 0, 0)), Quaternion::identity);
    float deg = 0;
    Vector3 axis;
    // Reading back returns the axis at unit length, not the (1, 1, 0) passed in.
    Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 70.0f, 1e-3f);
    ExpectVectorNear(axis, Vector3(1, 1, 0).normalized(), 1e-5f);
}

// Two directions whose lengths need not match, since just their directions matter to the turn.
struct FromToCase {
    Vector3 from, to;
};

class MathFromTo : public ::testing::TestWithParam<FromToCase> {};

TEST_P(MathFromTo, TurnsFromOntoTo) {
    const FromToCase& c = GetParam();
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    // Both sides are normalised because a rotation keeps length: (3, 0, 0) could not land on (0,
    // 0, 2) otherwise.
    ExpectVectorNear(q * c.from.normalized(), c.to.normalized(), 1e-5f);
    // Shortest turn: exactly the angle between them.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.05f);
}

// Besides ordinary pairs the rows cover equal vectors, exact opposites, where the cross product
// vanishes and gives no axis, and a pair just short of opposite, where it is tiny.
INSTANTIATE_TEST_SUITE_P(
    Table, MathFromTo,
    ::testing::Values(FromToCase{Vector3::up, Vector3::right}, FromToCase{Vector3::up, {1, 1, 1}},
                      FromToCase{{3, 0, 0}, {0, 0, 2}}, FromToCase{Vector3::up, Vector3::up},
                      FromToCase{Vector3::up, Vector3::down}, FromToCase{Vector3::right, Vector3::left},
                      FromToCase{{1, 2, 3}, {-1, -2, -3}}, FromToCase{Vector3::forward, {0.001f, 0, -1}}));

TEST(MathQuaternion, FromToAntiParallelTurnsAboutFromCrossRightOrUp) {
    // up x right = back: the half turn is about z.
    const Quaternion q = Quaternion::FromToRotation(Vector3::up, Vector3::down);
    ExpectSameRotation(q, Quaternion::AngleAxis(180, Vector3::Cross(Vector3::up, Vector3::right)));
    // right x right is zero: about right x up instead.
    const Quaternion r = Quaternion::FromToRotation(Vector3::right, Vector3::left);
    ExpectSameRotation(r, Quaternion::AngleAxis(180, Vector3::Cross(Vector3::right, Vector3::up)));
}

TEST(MathQuaternion, FromToWithZeroVectorIsIdentity) {
    // A zero vector has no direction to turn from or to, so the answer is no turn at all.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::zero), Quaternion::identity);
}

TEST(MathQuaternion, InverseNormalizeDot) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity, 1e-6f);
    ExpectSameRotation(q.inverse() * q, Quaternion::identity, 1e-6f);
    // Same rotation at three times the length, to show that normalized() and Inverse do not rely
    // on unit input.
    const Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    EXPECT_EQ(scaled.normalized(), q);
    ExpectSameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::identity, 1e-6f);
    // Zero has no length to divide by; identity keeps the result a usable rotation.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
}

TEST(MathQuaternion, LookRotationFacesForwardKeepingUp) {
    const Quaternion q = Quaternion::LookRotation(Vector3::right);
    ExpectSameRotation(q, Quaternion::Euler(0, 90, 0));
    const Vector3 dir = Vector3(1, 2, 3).normalized();
    const Quaternion r = Quaternion::LookRotation(dir, Vector3::up);
    ExpectVectorNear(r * Vector3::forward, dir, 1e-5f);
    // The right axis stays level, which means looking along dir adds no roll.
    EXPECT_NEAR(Vector3::Dot(r * Vector3::right, Vector3::up), 0.0f, 1e-5f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Looking straight up leaves the roll about the view direction open, so forward alone is
    // checked.
    ExpectVectorNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-5f);
}

TEST(MathQuaternion, SlerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // t = 2 is clamped to 1 and stops at b.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, 1.0f), b);
    // The last argument is a step in degrees: 30 of the 90 between a and b. The 300 below exceeds
    // the whole gap and ends on b without overshooting.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 300.0f), b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
