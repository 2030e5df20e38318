/*
 * Checks rectangles, boxes, rays and planes on small shapes whose results can be worked out by
 * hand. Much of it pins down edge rules, which differ by type: a rectangle leaves out its max
 * edges, while a box counts its whole boundary. The plane tests also build on rays, whose unit
 * direction turns a ray parameter into a distance.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/bounds.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

static_assert(std::is_trivially_copyable_v<Rect> && std::is_trivially_copyable_v<Bounds>);
static_assert(std::is_trivially_copyable_v<Ray> && std::is_trivially_copyable_v<Plane>);

TEST(MathRect, EdgesCenterSize) {
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.xMin(), 10.0f);
    EXPECT_EQ(r.yMin(), 20.0f);
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_EQ(r.yMax(), 70.0f);
    EXPECT_EQ(r.center(), Vector2(60, 45));
    EXPECT_EQ(r.size(), Vector2(100, 50));
    // MinMaxRect takes edges where the constructor takes a corner and a size: x from 1 to 4 and y
    // from 2 to 6 give width 3 and height 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

// Moving a min edge has to change the size as well: xMin from 10 to 30 cuts the width from 100 to
// 80, so xMax stays 110. Moving a max edge changes only the size, and SetCenter only the position.
TEST(MathRect, SettingMinEdgesKeepsMaxEdges) {
    Rect r(10, 20, 100, 50);
    r.SetXMin(30);
    EXPECT_EQ(r, Rect(30, 20, 80, 50));
    r.SetYMin(0);
    EXPECT_EQ(r, Rect(30, 0, 80, 70));
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_EQ(r.yMax(), 70.0f);
    r.SetXMax(40);
    r.SetYMax(5);
    EXPECT_EQ(r, Rect(30, 0, 10, 5));
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-5, -2.5f, 10, 5));
}

struct ContainsCase {
    Vector2 p;
    bool inside;
};

class MathRectContains : public ::testing::TestWithParam<ContainsCase> {};

// Leaving out the max edges means that a point on the border of two adjoining rectangles belongs
// to just one of them.
TEST_P(MathRectContains, IncludesMinEdgesExcludesMaxEdges) {
    EXPECT_EQ(Rect(0, 0, 10, 10).Contains(GetParam().p), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Table, MathRectContains,
                         ::testing::Values(ContainsCase{{0, 0}, true}, ContainsCase{{5, 5}, true},
                                           ContainsCase{{0, 9.99f}, true}, ContainsCase{{10, 5}, false},
                                           ContainsCase{{5, 10}, false}, ContainsCase{{-0.01f, 5}, false},
                                           ContainsCase{{10, 10}, false}));

TEST(MathRect, OverlapsNeedsSharedInterior) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    // A rectangle wholly inside overlaps too, although no edges cross.
    EXPECT_TRUE(a.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // touching edges only
    EXPECT_FALSE(a.Overlaps(Rect(20, 20, 5, 5)));
}

// The constructor takes the centre and the full size, but extents holds half the size: (2, 4, 6)
// gives (1, 2, 3), so min is (1, 2, 3) - (1, 2, 3) = 0.
TEST(MathBounds, MinMaxSizeAndContains) {
    const Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({0, 0, 0}));  // boundary counts
    EXPECT_TRUE(b.Contains({2, 4, 6}));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
}

// Box a spans -1 to 1 and the first other box 1 to 3 on x, so they share only a face, and that
// counts. A centre at 2.01 moves that face to 1.01 and leaves a gap.
TEST(MathBounds, IntersectsCountsTouching) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch at x = 1
    EXPECT_TRUE(a.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
}

TEST(MathBounds, ClosestPointLeavesInsidePointsAlone) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    const Vector3 inside(0.3f, -0.7f, 0.99f);
    const Vector3 closest = b.ClosestPoint(inside);
    // These comparisons of floats are exact, so an inside point must come back without even a
    // rounding change.
    EXPECT_EQ(closest.x, inside.x);
    EXPECT_EQ(closest.y, inside.y);
    EXPECT_EQ(closest.z, inside.z);
    // Each axis is clamped by itself to -1..1, so 5 becomes 1, -9 becomes -1 and 0.5 stays.
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -9}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
}

// A box of zero size still holds its centre, so adding (2, -2, 1) spans from the origin to that
// point. The second box reaches 5 on x and 0.5 on y and z, and each side keeps whichever limit
// lies further out.
TEST(MathBounds, EncapsulateGrows) {
    Bounds b({0, 0, 0}, {0, 0, 0});
    b.Encapsulate(Vector3(2, -2, 1));
    EXPECT_EQ(b.min(), Vector3(0, -2, 0));
    EXPECT_EQ(b.max(), Vector3(2, 0, 1));
    b.Encapsulate(Bounds({0, 0, 0}, {10, 1, 1}));
    EXPECT_EQ(b.min(), Vector3(-5, -2, -0.5f));
    EXPECT_EQ(b.max(), Vector3(5, 0.5f, 1));
    b.Encapsulate(Vector3(0, 0, 0));  // already inside: unchanged
    EXPECT_EQ(b.max(), Vector3(5, 0.5f, 1));
    // The amount is added to the full size, so each face moves out by half of it: 5 becomes 6.
    b.Expand(2.0f);
    EXPECT_EQ(b.max(), Vector3(6, 1.5f, 2));
}

TEST(MathRay, DirectionIsNormalised) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(ray.direction(), Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f));
    // A zero direction stays zero instead of becoming NaN through a division by its length.
    EXPECT_EQ(Ray({0, 0, 0}, Vector3::zero).direction(), Vector3::zero);
}

struct RaycastCase {
    Vector3 origin, direction;
    bool hit;
    float enter;
};

class MathPlaneRaycast : public ::testing::TestWithParam<RaycastCase> {};

// The plane is given a normal of length 3, so distances come out right only if it is normalised.
// Enter starts at 123 to show that Raycast writes it on a miss too: the signed distance when the
// plane is behind, 0 when the ray is parallel.
TEST_P(MathPlaneRaycast, SignedEnterTrueOnlyWhenPositive) {
    const RaycastCase& c = GetParam();
    const Plane ground(Vector3::up * 3.0f, Vector3(0, 1, 0));  // y = 1
    float enter = 123.0f;
    EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
}

// In the diagonal case the ray drops 2 units at about 0.7071 per unit of length, so enter is 2 /
// 0.7071 = 2.828.
INSTANTIATE_TEST_SUITE_P(Table, MathPlaneRaycast,
                         ::testing::Values(RaycastCase{{0, 5, 0}, {0, -1, 0}, true, 4.0f},
                                           RaycastCase{{0, 5, 0}, {0, -2, 0}, true, 4.0f},
                                           RaycastCase{{0, 3, 0}, {1, -1, 0}, true, 2.828427f},
                                           RaycastCase{{0, 5, 0}, {0, 1, 0}, false, -4.0f},  // behind
                                           RaycastCase{{0, -1, 0}, {0, 1, 0}, true, 2.0f},   // from below
                                           RaycastCase{{0, 1, 0}, {0, -1, 0}, false, 0.0f},  // on the plane
                                           RaycastCase{{0, 5, 0}, {1, 0, 0}, false, 0.0f},   // parallel
                                           RaycastCase{
                                               {0, 1, 0}, {0, 0, 1}, false, 0.0f}));  // parallel, on it

TEST(MathPlane, DistanceSideClosestPoint) {
    const Plane p(Vector3::up, Vector3(0, 2, 0));
    EXPECT_EQ(p.normal(), Vector3::up);
    // The stored distance is minus the dot product of the normal and a point on the plane, here
    // -2. The height of (5, 5, 5) is then 5 - 2 = 3.
    EXPECT_EQ(p.distance(), -2.0f);
    EXPECT_EQ(p.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.GetSide({0, 1, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 9, 4}), Vector3(4, 2, 4));
    EXPECT_EQ(p.flipped().GetDistanceToPoint({5, 5, 5}), -3.0f);
    // The order of the points sets the side: (0, 0, 1) cross (1, 0, 0) is up, and swapping the
    // last two would turn the normal down.
    const Plane through({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(through.normal(), Vector3::up);
}

}  // namespace
}  // namespace engine
