#pragma once
// Shared helpers of the path tests: tolerances and vector comparisons.
#include <gtest/gtest.h>

#include "engine/math/vector3.h"

namespace path_test {

inline constexpr float kTol = 1e-5f;

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace path_test
