// The waypoint path: positions, segments and rotations, tween playback and its events, velocity mode, the
// frame getters, degenerate paths, and its authored events loaded and copied from a template.
#include "framework/mechanics/paint/orv_path_magic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "framework/mechanics/paint/math_utils.h"
#include "framework/mechanics/paint/register_types.h"

#include "tests/framework/mechanics/paint/path_fixtures.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

using path_test::ExpectNear;
using path_test::kTol;

// Builds paths in a fresh world for each test, with a mover whose transform shows where the path
// has put its target. Calling MakePath twice makes two paths, but mover then points at the second
// path's object.
class OrvPathMagicTest : public ::testing::Test {
  protected:
    // The tween engine is global and not part of the world, so it is set up here rather than by
    // the world's construction.
    void SetUp() override { engine::tween::Init({}); }
    // A path object (autoStart off) with the waypoints at the positions given, and a mover.
    OrvPathMagic& MakePath(const std::vector<Vector3>& points, bool loop = false) {
        engine::SceneObject& obj = world.CreateObject("path");
        OrvPathMagic& path = obj.AddComponent<OrvPathMagic>();
        // Has to be set before the step below, which runs Start: a path left on autoStart would
        // begin to play there, before the test has set durations or listeners.
        path.autoStart = false;
        path.loop = loop;
        for (const Vector3& p : points) {
            Waypoint w;
            w.position = p;
            path.waypoints.push_back(std::move(w));
        }
        mover = &world.CreateObject("mover");
        path.target = mover->transform();
        world.Step(0.02);  // Start
        return path;
    }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Records waypointChanged(i) as "changed i" and waypoint k's reached as "reached k".
    void Record(OrvPathMagic& path) {
        // The waypoint listeners are attached to the waypoints present now, so call this after the
        // path is filled. Both kinds write to one log, which therefore also shows that a change of
        // waypoint is raised before its reached event.
        path.waypointChanged.Add([this](int i) { log.push_back("changed " + std::to_string(i)); });
        for (std::size_t k = 0; k < path.waypoints.size(); ++k)
            path.waypoints[k].reached.Add([this, k] { log.push_back("reached " + std::to_string(k)); });
    }

    engine::World world;
    engine::SceneObject* mover = nullptr;
    std::vector<std::string> log;
};

// Three waypoints make two segments on an open path and three on a looped one, where the last
// leads back to the start.
const std::vector<Vector3> kLine = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

TEST_F(OrvPathMagicTest, SegmentsAndPositionsOfOpenAndLoopedPaths) {
    OrvPathMagic& open = MakePath(kLine);
    struct Case {
        float pos;
        int segment;
    };
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0}, Case{0.5f, 1}, Case{0.99f, 1}, Case{1.0f, 2}})
        EXPECT_EQ(open.GetWaypointFromPos(c.pos), c.segment) << c.pos;
    ExpectNear(open.computePositionAtPos(0.5f), {1, 0, 0});
    // Default tangents make each segment an S-curve.
    ExpectNear(open.computePositionAtPos(0.125f), {0.15625f, 0, 0.28125f});
    // Position 0.125 is t = 0.25 of the first segment, with control points (0, 0, 1) and (1, 0,
    // -1). Its z is 3 x 0.5625 x 0.25 - 3 x 0.75 x 0.0625 = 0.28125. At t = 0.5 the two terms are
    // equal and cancel, and in the second half of the segment z is negative.
    ExpectNear(open.computePositionAtPos(0.25f), {0.5f, 0, 0});
    ExpectNear(open.computePositionAtPos(0.375f), {0.84375f, 0, -0.28125f});

    OrvPathMagic& looped = MakePath(kLine, true);
    EXPECT_EQ(looped.GetWaypointFromPos(0.7f), 2);
    EXPECT_EQ(looped.GetWaypointFromPos(-0.1f), 2);
    EXPECT_EQ(looped.GetWaypointFromPos(1.2f), 0);
    // 0.7 lies on the closing segment from (2, 0, 0) back to the start, at t = 0.1.
    ExpectNear(looped.computePositionAtPos(0.7f),
               MathUtils::Vector3Bezier({2, 0, 0}, {2, 0, 1}, {0, 0, -1}, {0, 0, 0}, 0.1f));
}

TEST_F(OrvPathMagicTest, RotationsVelocitiesAndLookAt) {
    OrvPathMagic& path = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    for (int k = 0; k < 4; ++k) path.waypoints[k].rotation = {0, 30.0f * k, 0};
    // Waypoint numbers wrap even on an open path: with four waypoints, -1 is waypoint 3 at 90
    // degrees and 5 is waypoint 1 at 30.
    EXPECT_EQ(path.GetWaypointRotation(-1), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(path.GetWaypointRotation(5), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(path.computeRotationAtPos(1.0f / 3), Quaternion::Euler(0, 30, 0));
    // A waypoint's lookAt, then the path's globalLookAt, in the path's local frame.
    engine::SceneObject& eye = world.CreateObject("eye");
    eye.transform().SetPosition({1, 0, 5});
    // In the path's frame the eye is now at (1, 0, 4). Waypoint 1 at (1, 0, 0) sees it straight
    // ahead along z, and waypoint 0 sees it along (1, 0, 4). Using the eye's world position with
    // local waypoints would give (1, 0, 5) for the latter.
    path.transform().SetPosition({0, 0, 1});
    path.waypoints[1].lookAt = eye.transform();
    ExpectNear(path.GetWaypointRotation(1) * Vector3::forward, {0, 0, 1});
    path.globalLookAt = eye.transform();
    ExpectNear(path.computeRotationAtPos(0) * Vector3::forward, Vector3(1, 0, 4).normalized());

    for (int k = 0; k < 4; ++k) path.waypoints[k].duration = 1.0f + k;
    EXPECT_NEAR(path.computeVelocityAtPos(0), 1, kTol);
    // Between waypoints the velocity is blended from their durations: halfway from waypoint 0 to 1
    // it is (1 + 2) / 2 = 1.5.
    EXPECT_NEAR(path.computeVelocityAtPos(0.5f / 3), 1.5f, kTol);
    EXPECT_NEAR(path.computeVelocityAtPos(2.0f / 3), 3, kTol);
}

// Each waypoint gets a leg of its own duration, 1 + 2 + 3 + 4 = 10 s in all. An open path has only
// three segments to travel, so it stops after 6 s and the fourth leg does not move the mover.
TEST_F(OrvPathMagicTest, PlayBuildsOneLinearLegPerWaypointAndStopsOnTheLastWaypoint) {
    OrvPathMagic& path = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    for (int k = 0; k < 4; ++k) path.waypoints[k].duration = 1.0f + k;
    Record(path);
    path.Play();
    EXPECT_TRUE(path.isPlaying);
    EXPECT_EQ(path.seq.legCount(), 4);
    EXPECT_NEAR(path.seq.duration(), 10.0f, kTol);
    // Legs 0 -> 1/3 over 1 s, 1/3 -> 2/3 over 2 s, 2/3 -> 1 over 3 s: the mover is where that says.
    struct Stop {
        int frames;
        float pos;
    };
    // The frame counts add up: 25, 50, 100 and 200 frames of 0.02 s are 0.5, 1, 2 and 4 s. At 4 s
    // the third leg has run for 1 of its 3 s, so the position is 2/3 + 1/3 x 1/3 = 7/9.
    for (const Stop& s : {Stop{25, 1.0f / 6}, Stop{25, 1.0f / 3}, Stop{50, 0.5f}, Stop{100, 7.0f / 9}}) {
        Frames(s.frames);
        ExpectNear(mover->transform().position(), path.computePositionAtPos(s.pos), 1e-4f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "reached 1", "changed 2", "reached 2"}));
    Frames(100);  // the end of an open path: at rest on the last waypoint, its events once
    EXPECT_FALSE(path.isPlaying);
    ExpectNear(mover->transform().position(), {3, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "reached 1", "changed 2", "reached 2", "changed 3",
                                             "reached 3"}));
    // Another 5 s, longer than the 4 s of the last leg, so a sequence left running would have
    // shown itself by a moved mover or further events.
    Frames(250);
    ExpectNear(mover->transform().position(), {3, 0, 0});
    EXPECT_EQ(log.size(), 6u);
}

// The path is moved and turned away from the origin, so a mover placed by local coordinates would
// miss the expected points.
TEST_F(OrvPathMagicTest, PauseHoldsAndResumeGoesOnAndTheMoverFollowsThePathsTransform) {
    OrvPathMagic& path = MakePath(kLine);
    path.transform().SetPosition({10, 0, 0});
    path.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    path.Play();
    Frames(25);
    ExpectNear(mover->transform().position(), path.transform().TransformPoint(path.computePositionAtPos(0.25f)),
               1e-4f);
    path.Pause();
    EXPECT_FALSE(path.isPlaying);
    const Vector3 held = mover->transform().position();
    // These 0.8 s must not count as playing time. After Resume, 25 more frames complete 1 s of
    // play and reach position 0.5, just as they would have without the pause.
    Frames(40);
    ExpectNear(mover->transform().position(), held);
    path.Resume();
    Frames(25);
    ExpectNear(mover->transform().position(), path.transform().TransformPoint(path.computePositionAtPos(0.5f)),
               1e-4f);
    // Unlike Pause, Stop puts the mover back on the first waypoint at once, without waiting for a
    // frame.
    path.Stop();
    ExpectNear(mover->transform().position(), path.transform().TransformPoint({0, 0, 0}));
    Frames(40);
    ExpectNear(mover->transform().position(), path.transform().TransformPoint({0, 0, 0}));
}

TEST_F(OrvPathMagicTest, VelocityModeStepsByTheDurationsAndRestartsAtTheEndOfAnOpenPath) {
    OrvPathMagic& path = MakePath(kLine);
    for (Waypoint& w : path.waypoints) w.duration = 2;
    Record(path);
    // Setting the flag directly, without Play, leaves no tween sequence to drive the path; the
    // test moves it by calling DoUpdate itself.
    path.isPlaying = true;
    // Provides the frame time of 0.1 that the calls below use. The step itself leaves the position
    // alone, since the first call ends on 0.1 and not further.
    world.Step(0.1);
    for (int i = 1; i <= 9; ++i) {
        path.DoUpdate();
        EXPECT_NEAR(path.currentPos, 0.1f * i, 1e-5f) << i;
    }
    EXPECT_EQ(path.GetCurrentWaypoint(), 1);
    // Placed close to the end so that the next advance of 0.1 overshoots 1. The open path stops
    // and resets to 0, while the looped path below wraps 1.05 to 0.05 and goes on.
    path.currentPos = 0.95f;
    path.DoUpdate();  // reaches 1: Stop puts the mover back at position 0 and raises waypoint 0's events
    EXPECT_FALSE(path.isPlaying);
    EXPECT_EQ(path.currentPos, 0.0f);
    ExpectNear(mover->transform().position(), {0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "reached 1", "changed 0", "reached 0"}));

    OrvPathMagic& looped = MakePath(kLine, true);
    for (Waypoint& w : looped.waypoints) w.duration = 2;
    looped.isPlaying = true;
    looped.currentPos = 0.95f;
    world.Step(0.1);
    looped.DoUpdate();
    EXPECT_TRUE(looped.isPlaying);
    EXPECT_NEAR(looped.currentPos, 0.05f, 1e-5f);
}

// With no waypoint or one there is no segment, and scaling by the number of segments would divide
// by 0. Queries fall back to fixed answers: segment 0, the zero position and velocity 1.
TEST_F(OrvPathMagicTest, EmptyAndSingleWaypointPathsNeitherDivideNorPlay) {
    OrvPathMagic& empty = MakePath({});
    Record(empty);
    EXPECT_EQ(empty.GetWaypointFromPos(0.5f), 0);
    EXPECT_EQ(empty.computePositionAtPos(0.5f), Vector3::zero);
    EXPECT_EQ(empty.computeVelocityAtPos(0.5f), 1.0f);
    // An arbitrary spot away from the origin, so that an empty path that moved its target to the
    // zero position would be noticed.
    mover->transform().SetPosition({7, 7, 7});
    empty.Play();
    EXPECT_FALSE(empty.isPlaying);
    EXPECT_FALSE(empty.seq);
    ExpectNear(mover->transform().position(), {7, 7, 7});
    // Forces the updates past the playing check, so that both forms of DoUpdate meet the empty
    // list. No event may come of it.
    empty.isPlaying = true;
    world.Step(0.1);
    empty.DoUpdate();
    empty.DoUpdate(1.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(empty.GetNormal()->size(), 100u);

    OrvPathMagic& single = MakePath({{4, 5, 6}});
    single.waypoints[0].rotation = {0, 90, 0};
    // Play still puts the mover on the only waypoint, with its rotation, but starts no tween and
    // does not count as playing.
    single.Play();
    EXPECT_FALSE(single.isPlaying);
    EXPECT_FALSE(single.seq);
    ExpectNear(mover->transform().position(), {4, 5, 6});
    EXPECT_EQ(mover->transform().rotation(), Quaternion::Euler(0, 90, 0));
    // The count is global, so it covers the empty path as well: neither left a tween behind.
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST_F(OrvPathMagicTest, FrameGettersRefillTheListsHandedOutBefore) {
    OrvPathMagic& path = MakePath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    // Zero tangents put the control points on the waypoints and make the segments straight, so the
    // direction is the same at each sample.
    for (Waypoint& w : path.waypoints) w.inTangent = w.outTangent = {0, 0, 0};
    const std::vector<Vector3> samples = path.GetWaypointPos();
    ASSERT_EQ(samples.size(), 100u);
    // Sample i lies at i / 100, so the last one is at 0.99 and the path's end itself is not in the
    // list.
    ExpectNear(samples[99], path.computePositionAtPos(0.99f));
    const OrvPathMagic::VectorList normals = path.GetNormal();
    ASSERT_EQ(normals->size(), 100u);
    // The normal is up crossed with the direction of travel: +z gives +x here, and +x gives -z
    // after the turn below.
    ExpectNear((*normals)[50], {1, 0, 0});
    // Turn the path to run along +x: the tangent getter refills the normal list handed out above.
    for (int k = 0; k < 3; ++k) path.waypoints[k].position = {float(k), 0, 0};
    const OrvPathMagic::VectorList tangents = path.GetTangent();
    // The getters hand out shared lists that a later call refills, even a call for another kind. A
    // caller who wants to keep the values has to copy them.
    EXPECT_NE(tangents, normals);
    ExpectNear((*tangents)[50], {1, 0, 0});
    ExpectNear((*normals)[50], {0, 0, -1});
    EXPECT_EQ(path.GetBitangent()->size(), 100u);
}

// Does without MakePath, which turns autoStart off. The step runs Start, which has to play with
// one leg for each of the two waypoints.
TEST_F(OrvPathMagicTest, StartPlaysWhenAutoStartIsSet) {
    engine::SceneObject& obj = world.CreateObject("auto");
    OrvPathMagic& path = obj.AddComponent<OrvPathMagic>();
    path.waypoints.resize(2);
    path.waypoints[1].position = {1, 0, 0};
    world.Step(0.02);
    EXPECT_TRUE(path.isPlaying);
    EXPECT_EQ(path.seq.legCount(), 2);
}

class PathEventContentTest : public ::testing::Test {
  protected:
    // The type registry is global, so the types are registered once for the suite. This has to
    // come before parsing, which looks up component types and checks the event methods against it.
    static void SetUpTestSuite() {
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterPaintTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Component<Probe>("pathtest.Probe").Method("Hit", &Probe::Hit).Method(
            "Segment", &Probe::Segment);
    }
    struct Probe : engine::Component {
        void Hit() { hits.push_back("hit " + object().name()); }
        void Segment(int i) { hits.push_back("segment " + std::to_string(i) + " " + object().name()); }
        // Static, so that calls on the template's probe and on the copy's land in one list; the
        // object name in each entry tells them apart. It outlives a test and has to be cleared
        // before use.
        static inline std::vector<std::string> hits;
    };
    // Takes the segment listener's method as a parameter, so that one document serves twice: with
    // "Segment", which takes an int, and with "Hit", which takes nothing and must be refused.
    static std::string Tree(const std::string& segmentMethod) {
        return R"({"format":1,"root":{"name":"Root","components":[{"type":"OrvPathMagic","fields":{
            "autoStart":false,
            "waypointChanged":[{"target":{"ref":"Root/Probe","component":"pathtest.Probe"},"method":")" +
               segmentMethod + R"("}],
            "waypoints":[{"position":[0,0,0]},
                         {"position":[1,0,0],"duration":2,
                          "reached":[{"target":{"ref":"Root/Probe","component":"pathtest.Probe"},"method":"Hit"}]}]
            }}],"children":[{"name":"Probe","components":[{"type":"pathtest.Probe"}]}]}})";
    }
    engine::World world;
};

TEST_F(PathEventContentTest, WaypointAndSegmentEventsLoadCheckAndRemapOnInstantiate) {
    engine::ContentProblem problem;
    auto doc = engine::SceneDocument::Parse(Tree("Segment"), engine::ContentKind::kTemplate,
                                            &engine::TypeRegistry::Global(), problem);
    ASSERT_NE(doc, nullptr) << problem.Text();
    auto roots = engine::BuildDocument(*doc, &world.prototypeRoot(), {"test", "path.template"});
    ASSERT_EQ(roots.size(), 1u);
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(roots.front());
    ASSERT_TRUE(copy);
    // Renamed after copying, so the log shows whose probe was called: had the copy's events still
    // pointed at the template, the entries would end in "Probe" instead of "CopyProbe".
    copy->transform().Find("Probe")->object().SetName("CopyProbe");
    OrvPathMagic& path = *copy->GetComponent<OrvPathMagic>();
    ASSERT_EQ(path.waypoints.size(), 2u);
    EXPECT_EQ(path.waypoints[1].duration, 2.0f);
    Probe::hits.clear();
    path.isPlaying = true;
    path.DoUpdate(0.5f);  // no loop: m = 1, so 0.5 is inside segment 0; 1.0 ends the path on waypoint 1
    path.DoUpdate(1.0f);
    // The first update stays in segment 0, where the path already was, and raises nothing. Both
    // entries come from the second, the segment event ahead of the waypoint's own.
    EXPECT_EQ(Probe::hits, (std::vector<std::string>{"segment 1 CopyProbe", "hit CopyProbe"}));

    // A segment listener must take exactly one int.
    auto refused = engine::SceneDocument::Parse(Tree("Hit"), engine::ContentKind::kTemplate,
                                                &engine::TypeRegistry::Global(), problem);
    EXPECT_EQ(refused, nullptr);
    // The problem has to point at the listener's method itself and not just at the component, so
    // that an author can find the entry in the document.
    EXPECT_EQ(problem.pointer, "/root/components/0/fields/waypointChanged/0/method");
    EXPECT_NE(problem.message.find("taking (int32)"), std::string::npos) << problem.Text();
}

}  // namespace
