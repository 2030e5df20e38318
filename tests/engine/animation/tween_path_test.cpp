/*
 * Checks rotation tweens, path tweens and the PathTween component by stepping a World in frames of
 * 0.02 seconds and comparing transforms with values worked out by hand. Durations are mostly small
 * multiples of a frame, so 0.04 means two frames and 0.08 four. A tween made through the tween
 * functions first moves in the frame after its creation, while an auto-playing PathTween spends
 * one more frame on its start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/path_tween.h"
#include "engine/animation/tween.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

namespace tw = engine::tween;

class TweenPathTest : public ::testing::Test {
  protected:
    // Init takes no world, so the tween setup is not tied to the fixture's World. It is run with
    // default options on both sides of a test; TearDown comes before the World member is
    // destroyed.
    void SetUp() override { tw::Init({}); }
    void TearDown() override { tw::Init({}); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
    Transform& Make(const char* name) { return world.CreateObject(name).transform(); }
    World world;
};

float Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

TEST_F(TweenPathTest, RotateModesShortestAndEuler) {
    Transform& shortest = Make("Shortest");
    Transform& euler = Make("Euler");
    // (0, 270, 0): the shortest arc turns -90 degrees, Euler turns +270 through 90 and 180.
    tw::Rotate(shortest, Vector3(0, 270, 0), 0.04f).SetEase(tw::Ease::Linear);
    tw::Rotate(euler, Vector3(0, 270, 0), 0.04f, tw::RotateMode::Euler).SetEase(tw::Ease::Linear);
    Frame();
    // One of two frames has passed, so each tween is halfway: -45 is half of -90, and 135 is half
    // of 270. At the end both reach the same orientation.
    EXPECT_LT(Quaternion::Angle(shortest.rotation(), Quaternion::Euler(0, -45, 0)), 0.05f);
    EXPECT_LT(Quaternion::Angle(euler.rotation(), Quaternion::Euler(0, 135, 0)), 0.05f);
    Frame();
    EXPECT_LT(Quaternion::Angle(shortest.rotation(), Quaternion::Euler(0, 270, 0)), 1e-3f);
    EXPECT_LT(Quaternion::Angle(euler.rotation(), Quaternion::Euler(0, 270, 0)), 1e-3f);

    // 450 degrees local: one and a quarter turns; the quarter point of the tween is at 112.5.
    Transform& spin = Make("Spin");
    tw::LocalRotate(spin, Vector3(0, 450, 0), 0.08f, tw::RotateMode::Euler).SetEase(tw::Ease::Linear);
    Frame();
    EXPECT_LT(Quaternion::Angle(spin.localRotation(), Quaternion::Euler(0, 112.5f, 0)), 0.05f);
    Frame(2);
    // Three of four frames give 0.75 * 450 = 337.5 degrees. The end at 450 is the same orientation
    // as 90, so only the points in between show the full turn.
    EXPECT_LT(Quaternion::Angle(spin.localRotation(), Quaternion::Euler(0, 337.5f, 0)), 0.05f);
    Frame();
    EXPECT_LT(Quaternion::Angle(spin.localRotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);

    // Relative Euler adds to the start's angles.
    Transform& rel = Make("Relative");
    rel.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    tw::LocalRotate(rel, Vector3(0, 360, 0), 0.04f, tw::RotateMode::Euler)
        .SetRelative(true)
        .SetEase(tw::Ease::Linear);
    Frame();
    // Halfway is 30 + 360 / 2 = 210 degrees. The end at 390 equals the start orientation again.
    EXPECT_LT(Quaternion::Angle(rel.localRotation(), Quaternion::Euler(0, 210, 0)), 0.05f);
    Frame();
    EXPECT_LT(Quaternion::Angle(rel.localRotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
}

TEST_F(TweenPathTest, CatmullRomPassesEveryWaypointAtConstantSpeedAndEndsExactly) {
    Transform& t = Make("Mover");
    const std::vector<Vector3> points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 4, 2}};
    const std::vector<Vector3> line = tw::PathPolyline(points, tw::PathType::CatmullRom, 10);
    // Three segments of 10 samples plus the starting point make 31 points, so waypoint k sits at
    // index 10 * k.
    ASSERT_EQ(line.size(), 31u);
    EXPECT_EQ(line.front(), points[0]);
    EXPECT_EQ(line[10], points[1]);
    EXPECT_EQ(line[20], points[2]);
    EXPECT_EQ(line.back(), points[3]);
    std::vector<double> cumulative{0};
    // cumulative[i] is the length of the polyline from its start to point i, which lets a
    // waypoint's share of the whole be looked up by index.
    for (std::size_t i = 1; i < line.size(); ++i) cumulative.push_back(cumulative.back() + Distance(line[i - 1], line[i]));
    const double total = cumulative.back();

    tw::Tween path = tw::Path(t, points, 1.0f).SetEase(tw::Ease::Linear);
    std::vector<Vector3> seen;
    // The update callback also runs on the finishing frame, hence 50 entries for 50 frames.
    // seen[i] is the position after i + 1 frames.
    path.OnUpdate([&] { seen.push_back(t.position()); });
    Frame(50);
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(t.position(), points.back()) << "the final advance is exactly on the last waypoint";
    // Equal time, equal distance along the polyline: each step covers total / 50 (chords are a hair shorter).
    Vector3 previous = points.front();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_LE(Distance(previous, seen[i]), total / 50 + 1e-4) << i;
        // The lower bound is looser because a straight line between two samples cuts the corner of
        // a bend and comes out shorter than the distance travelled.
        EXPECT_GE(Distance(previous, seen[i]), total / 50 * 0.9) << i;
        previous = seen[i];
    }
    // The middle waypoints are passed when their share of the length has elapsed.
    for (std::size_t w : {std::size_t{10}, std::size_t{20}}) {
        const double share = cumulative[w] / total;
        // The waypoint lies between the two samples around its share. For a share of 0.35,
        // floor(17.5) is 17: seen[16] is at 0.34 and seen[17] at 0.36, so both are within one step
        // of it.
        const auto frame = static_cast<std::size_t>(std::floor(share * 50));
        EXPECT_LE(Distance(seen[frame - 1], line[w]), total / 50 + 1e-4) << w;
        EXPECT_LE(Distance(seen[frame], line[w]), total / 50 + 1e-4) << w;
    }
}

TEST_F(TweenPathTest, LinearPathAndShortWaypointLists) {
    Transform& t = Make("Linear");
    // Two legs of 2 and 6: at a quarter of the time the mover is at length 2, the corner.
    tw::Path(t, {{0, 0, 0}, {2, 0, 0}, {2, 6, 0}}, 0.08f, tw::PathType::Linear).SetEase(tw::Ease::Linear);
    Frame();
    EXPECT_NEAR(Distance(t.position(), {2, 0, 0}), 0, 1e-5);
    Frame();
    // The total of 8 takes four frames, 2 per frame. After two frames the length is 4, which is 2
    // up the second leg.
    EXPECT_NEAR(Distance(t.position(), {2, 2, 0}), 0, 1e-5);
    Frame(2);
    EXPECT_EQ(t.position(), Vector3(2, 6, 0));

    Transform& one = Make("One");
    int completed = 0;
    // A single waypoint leaves no length to travel, so the first advance jumps there and
    // completes, whatever the duration of 3 seconds. The object's own position is not added as a
    // starting point.
    tw::Tween single = tw::Path(one, {{5, 5, 5}}, 3.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(one.position(), Vector3(0, 0, 0)) << "nothing moves inside the creating call";
    Frame();
    EXPECT_EQ(one.position(), Vector3(5, 5, 5));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(single.IsActive());

    Transform& none = Make("None");
    none.SetPosition({1, 1, 1});
    // An empty list ends on the first advance as well and leaves the position alone.
    tw::Tween empty = tw::Path(none, {}, 3.0f);
    Frame();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(none.position(), Vector3(1, 1, 1));
}

TEST_F(TweenPathTest, PathTweenPlaysForwardBackwardAutoPlayAndAutoKill) {
    SceneObject& obj = world.CreateObject("Rail");
    // Set before the component is added, since the component takes the position at wake-up as the
    // start of its path. The legs are then 2 and 2 long, 1 per frame.
    obj.transform().SetPosition({1, 0, 0});
    auto& path = obj.AddComponent<PathTween>();
    path.waypoints = {{3, 0, 0}, {3, 2, 0}};
    path.pathType = tw::PathType::Linear;
    path.duration = 0.08f;
    // Keeps the finished tween alive so that it can be played backwards and forwards again below.
    path.autoKill = false;
    EXPECT_FALSE(path.isComplete());
    Frame(5);  // auto-play from Start (its first advance is the next frame), from the wake-up position
    EXPECT_TRUE(path.isComplete());
    EXPECT_EQ(obj.transform().position(), Vector3(3, 2, 0));

    path.PlayBackwards();
    EXPECT_FALSE(path.isComplete());
    Frame(2);
    EXPECT_NEAR(Distance(obj.transform().position(), {3, 0, 0}), 0, 1e-5);
    Frame(2);
    EXPECT_TRUE(path.isComplete());
    EXPECT_EQ(obj.transform().position(), Vector3(1, 0, 0)) << "back to where the object woke";

    // A restart mid-play: the older play's end is not the new play's.
    path.PlayForward();
    Frame(2);
    path.PlayForward();
    EXPECT_FALSE(path.isComplete());
    // Four frames have now passed since the first PlayForward but only two since the restart, so
    // completion must still read false.
    Frame(2);
    EXPECT_FALSE(path.isComplete());
    Frame(2);
    EXPECT_TRUE(path.isComplete());

    // autoKill: spent once complete.
    SceneObject& once = world.CreateObject("Once");
    auto& spent = once.AddComponent<PathTween>();
    spent.waypoints = {{0, 1, 0}};
    spent.duration = 0.02f;
    // Auto-play is decided at the object's start and not when the component is added, so clearing
    // the flag here is in time.
    spent.autoPlay = false;
    Frame();
    EXPECT_FALSE(spent.tween().IsActive()) << "no auto-play";
    spent.PlayForward();
    Frame();
    EXPECT_TRUE(spent.isComplete());
    // The tween was killed on completion, so playing backwards has nothing to run: the component
    // stays complete and the object stays at its end.
    spent.PlayBackwards();
    EXPECT_FALSE(spent.tween().IsActive());
    EXPECT_TRUE(spent.isComplete());
    EXPECT_EQ(once.transform().position(), Vector3(0, 1, 0));
}

TEST_F(TweenPathTest, PathTweenCatmullRomGoesThroughItsPoints) {
    SceneObject& obj = world.CreateObject("Curve");
    auto& path = obj.AddComponent<PathTween>();
    path.waypoints = {{2, 2, 0}, {4, 0, 0}};
    path.duration = 1;
    std::vector<Vector3> seen;
    Frame();  // start: the first advance
    // One second is about 50 frames; the cap of 200 samples ends the loop if completion is not
    // reported.
    while (!path.isComplete() && seen.size() < 200) {
        seen.push_back(obj.transform().position());
        Frame();
    }
    EXPECT_TRUE(path.isComplete());
    EXPECT_EQ(obj.transform().position(), Vector3(4, 0, 0));
    float nearest = 1e9f;
    // Samples are a whole frame apart and need not land on the waypoint itself, so the closest one
    // is only required to come within 0.1.
    for (const Vector3& p : seen) nearest = std::min(nearest, Distance(p, {2, 2, 0}));
    EXPECT_LT(nearest, 0.1f) << "passes the middle waypoint";
    for (const Vector3& p : seen) EXPECT_LE(p.y, 2.05f) << "a curve, not an overshooting line";
}

}  // namespace
}  // namespace engine
