/*
 * Checks Matrix4x4 against the vector and quaternion operations it has to agree with. Storage
 * order comes first, then building from translation, rotation and scale, then inversion, and last
 * the two projections. Products act on column vectors, so the rightmost factor is applied first.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

static_assert(std::is_trivially_copyable_v<Matrix4x4> && sizeof(Matrix4x4) == 64);

TEST(MathMatrix, RowColumnAndColumnMajorIndex) {
    Matrix4x4 m;
    // With m[i] = i a value tells its own index, row + 4 * column: m(2, 3) is 2 + 12 = 14.
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
    EXPECT_EQ(m(1, 0), 1.0f);
    EXPECT_EQ(m(0, 1), 4.0f);
    EXPECT_EQ(m(2, 3), 14.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(12, 13, 14, 15));
    EXPECT_EQ(m.GetRow(1), Vector4(1, 5, 9, 13));
    EXPECT_EQ(m.transpose()(2, 3), 11.0f);
    EXPECT_EQ(Matrix4x4::Transpose(m).transpose(), m);
}

TEST(MathMatrix, TrsMatchesRotateScaleTranslate) {
    const Vector3 t(1, 2, 3);
    const Quaternion r = Quaternion::Euler(10, 20, 30);
    const Vector3 s(2, 3, 4);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p(0.5f, -1.0f, 2.0f);
    const Vector3 expected = r * Vector3::Scale(p, s) + t;
    EXPECT_EQ(m.MultiplyPoint3x4(p), expected);
    EXPECT_EQ(m.MultiplyPoint(p), expected);
    // Directions take rotation and scale but not the translation.
    EXPECT_EQ(m.MultiplyVector(p), r * Vector3::Scale(p, s));
    EXPECT_EQ(m, Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s));
    EXPECT_TRUE(Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3::one).isIdentity());
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales, 2 * 3 * 4.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-4f);
}

TEST(MathMatrix, InverseUndoesAndSingularIsZero) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    EXPECT_EQ(m * m.inverse(), Matrix4x4::identity);
    EXPECT_EQ(Matrix4x4::Inverse(m) * m, Matrix4x4::identity);
    const Vector3 p(5, 6, 7);
    EXPECT_EQ(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // A scale of 0 on y flattens space and cannot be undone; callers get the zero matrix, not
    // infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
}

TEST(MathMatrix, InverseTransposeKeepsNormalsPerpendicular) {
    const Matrix4x4 m = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 30, 0), {1, 4, 1});
    const Vector3 tangent = Vector3(1, 1, 0).normalized();
    const Vector3 normal = Vector3(1, -1, 0).normalized();
    const Vector3 t2 = m.MultiplyVector(tangent);
    // Leaving out the common rotation and unit factor, the tangent becomes (1, 4, 0) and the
    // normal (1, -1/4, 0), whose dot product is 1 - 1 = 0. Using m itself gives (1, -4, 0) and 1 -
    // 16 = -15, the failure checked below.
    const Vector3 n2 = m.inverse().transpose().MultiplyVector(normal);
    EXPECT_NEAR(Vector3::Dot(t2, n2), 0.0f, 1e-5f);
    EXPECT_GT(std::fabs(Vector3::Dot(t2, m.MultiplyVector(normal))), 0.1f);
}

TEST(MathMatrix, PerspectiveMapsNearAndFarToClipEnds) {
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -11}).z, 1.0f, 1e-5f);
    // fov 90: at distance 1 the top edge is y = 1, the right edge x = aspect.
    EXPECT_NEAR(p.MultiplyPoint({0, 1, -1}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({2, 0, -1}).x, 1.0f, 1e-5f);
    // At distance 3 the right edge lies at x = 6, so x = 3 lands halfway.
    EXPECT_NEAR(p.MultiplyPoint({3, 0, -3}).x, 0.5f, 1e-5f);
    // The view looks down -z, and w receives the distance, -z; MultiplyPoint divides by it.
    EXPECT_EQ((p * Vector4(0, 0, -5, 1)).w, 5.0f);
}

TEST(MathMatrix, OrthoMapsTheBoxToTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
    EXPECT_EQ(o.MultiplyPoint({-4, -2, -0.5f}), Vector3(-1, -1, -1));
    EXPECT_EQ(o.MultiplyPoint({4, 2, -10.5f}), Vector3(1, 1, 1));
    // Depth is linear here: 5.5 is midway between 0.5 and 10.5 and maps to 0.
    EXPECT_EQ(o.MultiplyPoint({0, 0, -5.5f}), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace engine
