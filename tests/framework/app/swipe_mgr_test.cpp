// Swipes on both input roads: the threshold is strict, ties give nothing, the after-release mode.
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui_fixtures.h"
#include "engine/ui/input.h"
#include "framework/app/swipe_mgr.h"

namespace {

using Dir = Lum::SwipeMgr::ESwipeDir;
using engine::Vector2;

struct Drag {
    std::vector<Vector2> points;  // first: press, last: release
};

// Gives steps + 1 evenly spaced points with both ends included. steps must be at least 1, since it
// is the divisor.
Drag Line(Vector2 from, Vector2 to, int steps) {
    Drag d;
    for (int i = 0; i <= steps; ++i) d.points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    return d;
}

class SwipeTest : public AppFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // The platform is set before the manager is fetched, and the parameter picks the road: true
    // for touches, false for the mouse.
    SwipeTest() {
        engine::Input::Reset();
        engine::Application::SetPlatform(GetParam() ? engine::PlatformKind::Android : engine::PlatformKind::Desktop);
        swipe = Lum::SwipeMgr::Instance();
        swipe->swipeAction = [this](Dir d, float distance) { seen.push_back({d, distance}); };
    }
    ~SwipeTest() override { engine::Input::Reset(); }

    // Feeds one point per frame. A drag needs at least two points, because the first is always the
    // press and a single touch point would never be reported as ended.
    void Play(const Drag& drag) {
        const bool mobile = GetParam();
        for (std::size_t i = 0; i < drag.points.size(); ++i) {
            engine::InputSnapshot s;
            const bool last = i + 1 == drag.points.size();
            if (mobile) {
                engine::Touch t;
                t.position = drag.points[i];
                t.phase = i == 0 ? engine::TouchPhase::Began : last ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
                s.touches.push_back(t);
            } else {
                s.mousePosition = drag.points[i];
                // The button is already up in the last frame while the position still moves to the
                // last point, so the release carries the final position.
                s.mouseButtons[0] = !last;
            }
            engine::Input::SetSnapshot(s);
            Step();
        }
        // An empty frame follows, so the next drag in the same test starts from no touch and no
        // button.
        engine::Input::SetSnapshot({});
        Step();
    }

    Lum::SwipeMgr* swipe = nullptr;
    std::vector<std::pair<Dir, float>> seen;
};

TEST_P(SwipeTest, ASlowDragReportsOnceWhenItPassesTheThresholdAndExactlyTwentyGivesNothing) {
    // 18 px is not above 20 but the next point, 21 px, is, so the report comes there. The
    // reference moves to that point, and the 9 px left up to 130 are too short for a second
    // report.
    Play(Line({100, 100}, {100, 130}, 10));  // 3 px a frame
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, Dir::kUp);
    EXPECT_FLOAT_EQ(seen[0].second, 21);
    seen.clear();
    Play(Line({100, 100}, {80, 100}, 4));
    EXPECT_TRUE(seen.empty()) << "20 px is not more than the threshold";
    Play(Line({100, 100}, {130, 70}, 3));
    EXPECT_TRUE(seen.empty()) << "|dx| = |dy| gives nothing";
    // Press and release are one step apart. The distance is the 30 px along the main axis, not the
    // diagonal of about 30.4.
    Play(Line({100, 100}, {70, 105}, 1));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, Dir::kLeft);
    EXPECT_FLOAT_EQ(seen[0].second, 30);
}

TEST_P(SwipeTest, AfterReleaseModeReportsTheWholeDistanceOnce) {
    swipe->detectSwipeOnlyAfterRelease = true;
    // In steps of 10 px the default mode would report at 30 px already; here the 100 px come as a
    // single report.
    Play(Line({0, 200}, {0, 100}, 10));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, Dir::kDown);
    EXPECT_FLOAT_EQ(seen[0].second, 100);
}

TEST_P(SwipeTest, AReportMovesTheReferenceEvenWithoutACallback) {
    swipe->swipeAction = nullptr;
    Play(Line({0, 0}, {25, 0}, 1));
    // The missing callback must not stop the bookkeeping: the reference moves to (25, 0), which
    // leaves no offset.
    EXPECT_EQ(swipe->fingerUpPos, Vector2(25, 0));
    EXPECT_EQ(swipe->HorizontalMoveOffset(), 0.0f);
}

// A mouse press that began over the UI tests nothing while it moves; its release still updates and tests.
// The mouse road only: a touch that began on the UI is another rule.
class SwipeMouseTest : public SwipeTest {};
TEST_P(SwipeMouseTest, APressThatBeganOnTheUITestsOnlyAtItsRelease) {
    // The raycaster is global. It is restored before the first ASSERT, because a failing ASSERT
    // returns at once and would leave it changed for later tests.
    const engine::EventSystem::Raycaster saved = engine::EventSystem::raycaster();
    engine::EventSystem::SetRaycaster(uitest::OverlayHits);
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::SceneObject& panel = world->CreateObject("Panel");
    panel.AddComponent<engine::RectTransform>();
    uitest::MakeGraphic(*world, "Button", panel, {100, 100}, {50, 50});
    // 3 px a frame would pass the threshold during the move, so a single report of the full 45 px
    // shows that only the release was tested.
    Play(Line({50, 50}, {50, 95}, 15));
    engine::EventSystem::SetRaycaster(saved);
    ASSERT_EQ(seen.size(), 1u) << "nothing while it moved";
    EXPECT_EQ(seen[0].first, Dir::kUp);
    EXPECT_FLOAT_EQ(seen[0].second, 45) << "the release measures from the press";
}

INSTANTIATE_TEST_SUITE_P(Mouse, SwipeMouseTest, ::testing::Values(false));
// The mouse-only class has a suite of its own, so its test does not run with touches, and the
// tests of SwipeTest do not run a second time there.
INSTANTIATE_TEST_SUITE_P(Roads, SwipeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
