// The explosion scatter: directions, distance bounds and spins from where each object stands, staggered
// starts, the decaying spin, the landing, and an exploder without a radius.
#include "game/idle/explode_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class ExplodeObjectsTest : public ::testing::Test {
  protected:
    // The world is new for each test, but the tween engine is reached through free functions, so
    // it is initialised again here before anything flies.
    void SetUp() override {
        engine::tween::Init({});
        exploder = &world.CreateObject("crate").AddComponent<ExplodeObjects>();
    }
    Ref<SceneObject> Piece(const Vector3& at) {
        SceneObject& piece = world.CreateObject("piece");
        piece.transform().SetPosition(at);
        return piece;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
    engine::World world;
    ExplodeObjects* exploder = nullptr;
};

TEST_F(ExplodeObjectsTest, TheCentreObjectRisesAtTheLeastElevationAndSpinsFullest) {
    const Ref<SceneObject> centre = Piece({0, 0, 0});
    // The scripted values are used in the order elevation, azimuth, distance. 0.5 is the middle of
    // an offset range that is even about zero, hence no offset, and 0 picks the low end of the
    // distance.
    world.random().Script({0.5, 0.5, 0.0});  // no elevation or azimuth offset, the lowest distance
    exploder->Explode({centre}, nullptr, nullptr, nullptr);
    const ExplodeWrapper* w = centre->GetComponent<ExplodeWrapper>();
    ASSERT_NE(w, nullptr);
    // Elevation clamp(0, 15, 75) about right, azimuth 0, distance max(0 + 0.1, 0.05) x 1.
    const float e = 15 * 0.017453292f;
    // With an elevation of 15 degrees and a distance of 0.1 the target is about (0, 0.097, 0.026).
    ExpectNear(w->TargetPos, Vector3(0, std::cos(e), std::sin(e)) * 0.1f);
    ExpectNear(w->RotateAxis, {1, 0, 0});  // up x D
    EXPECT_FLOAT_EQ(w->RotateSpeed, 600);
    EXPECT_FLOAT_EQ(w->RotateAcce, -250);
    EXPECT_EQ(w->Delay, 0);
    EXPECT_EQ(w->Duration, 0.5f);
    EXPECT_TRUE(w->IsExplodeing);
}

// The holder is moved, turned and scaled by 2, so distances agree only if they are measured in its
// local space; in world units they would come out twice as long.
TEST_F(ExplodeObjectsTest, AnObjectBeyondTheRadiusSpinsSlowAndLandsFartherOutInLocalUnits) {
    SceneObject& holder = exploder->object();
    holder.transform().SetPosition({5, 1, 0});
    holder.transform().SetRotation(engine::Quaternion::Euler(0, 40, 0));
    holder.transform().SetLocalScale({2, 2, 2});
    exploder->explodeRadius = 1.5f;
    exploder->distOffsetRange = {1.25f, 0.05f};  // either order
    const Ref<SceneObject> far = Piece(holder.transform().TransformPoint({-3, 0.5f, 1}));
    // About 3.202, more than twice the radius of 1.5. The low distance bound is 3.202 / 1.5 + 0.1
    // = 2.234, above the configured 1.25, so both bounds meet there. The random draw then has no
    // effect and needs no script; the target lies at 2.234 x 1.5 = 3.35.
    const float d = Vector3(-3, 0.5f, 1).magnitude();
    exploder->Explode({far}, nullptr, nullptr, nullptr);
    const ExplodeWrapper* w = far->GetComponent<ExplodeWrapper>();
    ASSERT_NE(w, nullptr);
    // The slowest spin, a tenth of the 600 given at the centre.
    EXPECT_FLOAT_EQ(w->RotateSpeed, 60);
    const float reached = holder.transform().InverseTransformPoint(w->TargetPos).magnitude();
    EXPECT_NEAR(reached, d + 0.1f * 1.5f, 1e-4f) << "lo = hi = d / R + 0.1";
}

TEST_F(ExplodeObjectsTest, StartsAreStaggeredByListIndexAndEveryPieceLandsOnItsTarget) {
    exploder->flyInterval = 0.1f;
    std::vector<Ref<SceneObject>> items;
    for (int i = 0; i < 5; ++i) items.push_back(Piece({0.1f * i, 0.2f, 0}));
    // The pieces now sit at indices 0, 1, 3, 4 and 5, so the last one waits 5 x 0.1 = 0.5 s, as if
    // the gap were a piece.
    items.insert(items.begin() + 2, Ref<SceneObject>());  // a null entry keeps its index
    // Indexed by delay in tenths of a second; -1 marks a slot that did not start, as slot 2 must
    // remain.
    std::vector<float> started(6, -1);
    int updates = 0, completes = 0;
    exploder->Explode(
        items, [&](ExplodeWrapper& w) { started[static_cast<std::size_t>(w.Delay * 10 + 0.5f)] = engine::Time().time(); },
        [&](ExplodeWrapper&, float) { ++updates; },
        [&](ExplodeWrapper& w) {
            ++completes;
            EXPECT_FALSE(w.IsExplodeing);
        });
    EXPECT_NEAR(items[5]->GetComponent<ExplodeWrapper>()->Delay, 0.5f, 1e-6f);
    // 1.2 s covers the longest delay of 0.5 s plus the flight of 0.5 s. The tolerance of 0.021 on
    // the start times is one frame.
    Frames(60);
    EXPECT_EQ(started[2], -1.0f);
    EXPECT_NEAR(started[5] - started[0], 0.5f, 0.021f);
    EXPECT_NEAR(started[4] - started[0], 0.4f, 0.021f);
    EXPECT_EQ(completes, 5);
    EXPECT_GT(updates, 5);
    for (const Ref<SceneObject>& item : items)
        if (item) ExpectNear(item->transform().position(), item->GetComponent<ExplodeWrapper>()->TargetPos);
}

TEST_F(ExplodeObjectsTest, TheSpinDecaysToRestAndNeverTurnsBack) {
    // A flight of 4 s outlasts the 2.9 s stepped here, so the spin stops because it has decayed
    // and not because the piece has landed.
    exploder->flyDuration = 4;
    const Ref<SceneObject> piece = Piece({0, 0, 0});
    exploder->Explode({piece}, nullptr, nullptr, nullptr);
    ExplodeWrapper& w = *piece->GetComponent<ExplodeWrapper>();
    Frames(50);
    EXPECT_NEAR(w.RotateSpeed, 600 - 250, 1e-2f);
    Frames(75);  // 2.5 s: 600 - 625 would be below 0
    EXPECT_EQ(w.RotateSpeed, 0.0f);
    const engine::Quaternion rest = piece->transform().rotation();
    Frames(20);
    EXPECT_EQ(w.RotateSpeed, 0.0f);
    EXPECT_EQ(piece->transform().rotation(), rest);
}

// NaN is tried beside 0 and -1 because a comparison such as radius <= 0 is false for it. Each bad
// radius logs one error and starts nothing.
TEST_F(ExplodeObjectsTest, WithoutARadiusOrAtANonFinitePositionNothingScatters) {
    const Ref<SceneObject> piece = Piece({0.5f, 0, 0});
    int calls = 0;
    auto count = [&](ExplodeWrapper&) { ++calls; };
    for (float radius : {0.0f, -1.0f, std::nanf("")}) {
        exploder->explodeRadius = radius;
        exploder->Explode({piece}, count, nullptr, count);
    }
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "ExplodeObjects.Explode on crate: explodeRadius"), 3u);
    exploder->explodeRadius = 1;
    // The good piece is listed first, yet it gets no wrapper either: one non-finite position calls
    // off the whole explosion before any piece is touched.
    const Ref<SceneObject> lost = Piece({std::numeric_limits<float>::infinity(), 0, 0});
    exploder->Explode({piece, lost}, count, nullptr, count);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "non-finite position"));
    // 0.8 s is longer than a flight of 0.5 s, so a start or landing that came late would still be
    // counted.
    Frames(40);
    EXPECT_EQ(piece->GetComponent<ExplodeWrapper>(), nullptr);
    EXPECT_EQ(calls, 0);
    ExpectNear(piece->transform().position(), {0.5f, 0, 0});
}

}  // namespace
