/*
 * Covers arithmetic, lengths, normalising, angles, interpolation and projection for Vector2,
 * Vector3 and Vector4. Vector equality is itself tolerant, so EXPECT_EQ on two vectors accepts
 * tiny differences, while EXPECT_EQ on a float result is exact. Tests that must tell zero from
 * nearly zero therefore compare sqrMagnitude() and not the vectors. Tables drive the normalising
 * and angle suites, where the interesting inputs sit close to a threshold.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
namespace {

// Packed floats without padding, so arrays of them can be copied as raw bytes.
static_assert(std::is_trivially_copyable_v<Vector2> && sizeof(Vector2) == 8);
static_assert(std::is_trivially_copyable_v<Vector3> && sizeof(Vector3) == 12);
static_assert(std::is_trivially_copyable_v<Vector4> && sizeof(Vector4) == 16);

TEST(MathVector, ArithmeticAndConstants) {
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(4, 5, 6), Vector3(5, 7, 9));
    EXPECT_EQ(Vector3(1, 2, 3) - Vector3(4, 5, 6), Vector3(-3, -3, -3));
    EXPECT_EQ(-Vector3(1, 2, 3), Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3(1, 2, 3) * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3(2, 4, 6) / 2.0f, Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    // Left-handed: right x up = forward.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    // Cross products follow the cycle right, up, forward; swapping the operands flips the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::left, -Vector3::right);
    EXPECT_EQ(Vector3::down, -Vector3::up);
    EXPECT_EQ(Vector3::back, -Vector3::forward);
    EXPECT_EQ(Vector3::one, Vector3(1, 1, 1));
    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4), Vector2(4, 6));
    EXPECT_EQ(Vector2::up - Vector2::down, Vector2(0, 2));
    EXPECT_EQ(Vector4(1, 2, 3, 4) * 2.0f, Vector4(2, 4, 6, 8));
    EXPECT_EQ(Vector4::Dot(Vector4::one, Vector4(1, 2, 3, 4)), 10.0f);
    // Going to fewer dimensions drops the trailing components; it does not divide by w.
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2), 5.0f), Vector3(1, 2, 5));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(MathVector, MagnitudeDistanceMinMax) {
    EXPECT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
    // The difference is (0, 3, 4), a 3-4-5 triangle, which keeps the exact float comparison valid.
    EXPECT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    // Taken per component, so the result may equal neither input.
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(Vector2::Min({1, 5}, {4, 2}), Vector2(1, 2));
    EXPECT_EQ(Vector4::Max({1, 5, 0, 0}, {4, 2, 0, 1}), Vector4(4, 5, 0, 1));
}

// A vector length and whether normalising it has to give zero.
struct NormalizeCase {
    float length;
    bool zero;
};

class MathNormalize : public ::testing::TestWithParam<NormalizeCase> {};

// The threshold is inclusive: at or below 1e-5 the result is the zero vector.
TEST_P(MathNormalize, ZeroAtOrBelowThreshold) {
    const NormalizeCase& c = GetParam();
    // The base directions have length 1, so multiplying by c.length sets the length directly.
    const Vector3 v3 = Vector3(0.6f, 0.0f, 0.8f) * c.length;
    const Vector2 v2 = Vector2(0.6f, 0.8f) * c.length;
    const Vector4 v4 = Vector4(0.6f, 0.0f, 0.0f, 0.8f) * c.length;
    if (c.zero) {
        // Comparing with Vector3::zero would also accept a short leftover vector, so exact zero is
        // asked of the squared length.
        EXPECT_EQ(v3.normalized().sqrMagnitude(), 0.0f);
        EXPECT_EQ(v2.normalized().sqrMagnitude(), 0.0f);
        EXPECT_EQ(v4.normalized().sqrMagnitude(), 0.0f);
    } else {
        EXPECT_NEAR(v3.normalized().magnitude(), 1.0f, 1e-6f);
        EXPECT_EQ(v3.normalized(), Vector3(0.6f, 0.0f, 0.8f));
        EXPECT_NEAR(v2.normalized().magnitude(), 1.0f, 1e-6f);
        EXPECT_NEAR(v4.normalized().magnitude(), 1.0f, 1e-6f);
    }
    // The in-place form must switch to zero at the same lengths as normalized().
    Vector3 m = v3;
    m.Normalize();
    EXPECT_EQ(m.sqrMagnitude() == 0.0f, c.zero);
}

// The rows bracket 1e-5 from both sides. At 1e20 the squared components are near 1e39 and 1e40,
// beyond the float maximum of about 3.4e38, so a sum of squares held in float would be infinite
// and the result wrong.
INSTANTIATE_TEST_SUITE_P(Table, MathNormalize,
                         ::testing::Values(NormalizeCase{0.0f, true}, NormalizeCase{1e-6f, true},
                                           NormalizeCase{0.5e-5f, true}, NormalizeCase{2e-5f, false},
                                           NormalizeCase{1.0f, false}, NormalizeCase{1e20f, false}));

TEST(MathVector, NormalizeExactlyAtThreshold) {
    const Vector3 v(1e-5f, 0.0f, 0.0f);
    // Makes sure the length is exactly the threshold; a rounding step up or down would make the
    // next check test something else.
    EXPECT_EQ(v.magnitude(), 1e-5f);
    EXPECT_EQ(v.normalized().sqrMagnitude(), 0.0f);
    // The very next float above the threshold already gives a full unit vector.
    const Vector3 above(std::nextafter(1e-5f, 1.0f), 0.0f, 0.0f);
    EXPECT_EQ(above.normalized(), Vector3::right);
}

TEST(MathVector, EqualityIsSquaredDistanceBelow1e10) {
    // 1e-5 apart: squared 1e-10, not below.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1.1e-5f, 0, 0));
    // 0.9e-5 squared is 8.1e-11, just below 1e-10.
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0.9e-5f, 0, 0));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
    // Components add up: 2 * 2.5e-11 = 5e-11 is below the limit, while 1e-5 on both axes gives
    // 2e-10 and is not.
    EXPECT_TRUE(Vector2(0, 0) == Vector2(5e-6f, 5e-6f));
    EXPECT_FALSE(Vector2(0, 0) == Vector2(1e-5f, 1e-5f));
    EXPECT_TRUE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 9e-6f));
}

// Two vectors and the unsigned angle between them in degrees.
struct AngleCase {
    Vector3 a, b;
    float degrees;
};

class MathAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MathAngle, UnsignedDegrees) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 0.03f);  // acos near 1 is coarse in float
    // Swapped operands must give the same angle, since it carries no sign.
    EXPECT_NEAR(Vector3::Angle(c.b, c.a), c.degrees, 0.03f);
}

// Length does not matter until it becomes tiny: two perpendicular vectors of length 1e-7 still
// read 90, but at 1e-9 they count as zero and read 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MathAngle,
    ::testing::Values(AngleCase{Vector3::right, Vector3::up, 90.0f},
                      AngleCase{Vector3::right, Vector3::left, 180.0f},
                      AngleCase{Vector3::forward, Vector3::forward * 7.0f, 0.0f},
                      AngleCase{Vector3(1, 1, 0), Vector3::right, 45.0f},
                      // Zero and nearly zero vectors: 0, never NaN.
                      AngleCase{Vector3::zero, Vector3::up, 0.0f},
                      AngleCase{Vector3::zero, Vector3::zero, 0.0f},
                      AngleCase{Vector3(1e-9f, 0, 0), Vector3(0, 1e-9f, 0), 0.0f},
                      AngleCase{Vector3(1e-7f, 0, 0), Vector3(0, 1e-7f, 0), 90.0f},
                      // Parallel vectors whose rounded cosine exceeds 1: clamped, 0 not NaN.
                      AngleCase{Vector3(0.1f, 0.2f, 0.3f), Vector3(0.1f, 0.2f, 0.3f) * 3.0f, 0.0f}));

TEST(MathVector, AngleOfZeroVectorsIsZeroNotNaN) {
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::zero), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(-1, 1)), 135.0f, 1e-4f);
    // In 2D, counter-clockwise is positive: right to up is +90 and the way back -90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    // In 3D the third argument is the axis that gives the sign; forward to right about up is
    // positive, matching Euler(0, 90, 0).
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    // Squares of these components underflow or overflow a float, which could end in 0/0 or
    // infinity over infinity. The angle's value is left open; it just must not be NaN.
    for (float f : {1e-30f, 1e-20f, 1e30f}) {
        const float a = Vector3::Angle(Vector3(f, f, 0), Vector3(f, 0, f));
        EXPECT_FALSE(std::isnan(a)) << f;
    }
}

TEST(MathVector, LerpClampsT) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1.0f), Vector3(0, 0, 0));
    // Unclamped t = 2 goes as far again beyond the end point.
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(20, 40, 60));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), Vector2(2, 4));
    EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {2, 4, 6, 8}, 0.25f), Vector4(0.5f, 1, 1.5f, 2));
}

TEST(MathVector, ProjectionsAndMoves) {
    // The length of the target cancels out: the dot product is 8, divided by the squared length 4
    // gives 2, times (0, 2, 0) gives y = 4.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::up * 2.0f), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), Vector3(3, 0, 5));
    // No direction to project on, so zero comes back and not a division by zero.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    // The part along the normal is turned round: -1 becomes 1, x stays.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4.0f), Vector3(0, 0, 4));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4.0f), Vector3(0, 0, 1));
    // The distance is 5, so a step of 2.5 covers half of it.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

}  // namespace
}  // namespace engine
