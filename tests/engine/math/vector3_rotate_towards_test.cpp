/*
 * Runs Vector3::RotateTowards over a table of named cases and compares each result by component,
 * within a small tolerance, since the sines and cosines are rounded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vector3.h"

namespace {

using engine::Vector3;

constexpr float kDeg = 3.14159265358979f / 180.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Vector3RotateTowards, TurnsByAtMostTheStepAboutTheCommonNormal) {
    // The third argument caps the turn in radians, the fourth the change in length: from length 1
    // towards 5 with 1.5 allowed gives 2.5. Opposite vectors have no common normal, so their cases
    // pin down which axis is chosen.
    struct Case {
        const char* name;
        Vector3 current, target;
        float radians, magnitude;
        Vector3 expected;
    } cases[] = {
        {"small step", Vector3::forward, Vector3::right, 30 * kDeg, 0, {std::sin(30 * kDeg), 0, std::cos(30 * kDeg)}},
        {"overshoot takes the target", Vector3::forward, {2, 0, 0}, 3.0f, 0, Vector3::right},
        {"opposite turns about up", Vector3::forward, Vector3::back, 90 * kDeg, 0, Vector3::right},
        {"vertical opposite turns about right", Vector3::up, Vector3::down, 90 * kDeg, 0, Vector3::forward},
        {"zero current moves towards", Vector3::zero, {0, 0, 3}, 1, 1, {0, 0, 1}},
        {"zero target moves towards", {0, 0, 3}, Vector3::zero, 1, 1, {0, 0, 2}},
        {"length limited", Vector3::forward, {0, 0, 5}, 1, 1.5f, {0, 0, 2.5f}},
        {"length grows fully", Vector3::forward, {4, 0, 0}, 3.0f, 1000, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, which would otherwise point only into ExpectNear.
        SCOPED_TRACE(c.name);
        ExpectNear(Vector3::RotateTowards(c.current, c.target, c.radians, c.magnitude), c.expected);
    }
}

}  // namespace
