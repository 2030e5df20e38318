/*
 * Drives the loading window by stepping game time and checks its fill bar, the time it stays up
 * and the moment its close action runs. The view picks two random stage ends when it is set up, so
 * the tests script those draws before opening and can then expect exact fills. Opening and closing
 * go through static calls on LoadingMediator, while the bar and the window are read from the
 * shared record in Game::GameViews.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "framework/app/ui_manager.h"
#include "game/app/views/game_views.h"
#include "game/app/views/loading_mediator.h"
#include "game/app/views/loading_view.h"
#include "tests/game/app/views/views_fixture.h"

namespace {

class LoadingViewTest : public ViewsFixture {
  protected:
    // Opens the view with the two stage ends drawn at the given fractions of their ranges.
    std::shared_ptr<LoadingMediator> Open(double endFraction = 0.0, double pos2Fraction = 0.0) {
        // Must come before OpenLoading, because the set-up takes the draws: the first value gives
        // the end of stage one, the second the end of stage two.
        world->random().Script({endFraction, pos2Fraction});
        LoadingMediator::OpenLoading();
        return LoadingMediator::Current();
    }
    float Fill() const {
        // The view is looked up again at every call, so a rebuilt view is read correctly. With no
        // view or no bar the result is -1, which no real fill equals.
        auto view = std::dynamic_pointer_cast<Game::LoadingView>(Game::GameViews::s_loadingView->view);
        return view && view->m_img_fr ? view->m_img_fr->fillAmount() : -1.0f;
    }
    bool WindowActive() const {
        const auto& obj = Game::GameViews::s_loadingView->uiObj;
        return obj && obj->activeInHierarchy();
    }
};

TEST_F(LoadingViewTest, FindsItsElementsAndRunsBothStages) {
    auto mediator = Open(0.0, 1.0);  // endValue 0.5, pos2 0.95
    ASSERT_NE(mediator, nullptr);
    auto view = mediator->view;
    ASSERT_NE(view, nullptr);
    for (bool found : {bool(view->m_bg), bool(view->m_image), bool(view->m_center), bool(view->m_img_logo),
                       bool(view->m_bottom), bool(view->m_img_bg), bool(view->m_img_fr), bool(view->m_img_load),
                       bool(view->m_top), bool(view->m_left), bool(view->m_right), bool(view->m_topRight),
                       bool(view->m_bottomLeft), bool(view->m_bottomRight), bool(view->m_topLeft)}) {
        EXPECT_TRUE(found);
    }
    EXPECT_FALSE(Logged("can't not find"));
    // Read before any step: the bar starts at 0.1, not at zero.
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    StepSeconds(3.0);
    EXPECT_NEAR(Fill(), 0.5f, 1e-4);
    StepSeconds(2.0);
    EXPECT_NEAR(Fill(), 0.95f, 1e-4);
    StepSeconds(10.0);
    EXPECT_NEAR(Fill(), 0.95f, 1e-4);  // holds until asked to close
    EXPECT_TRUE(WindowActive());
}

// Together with the 0.0 and 1.0 draws of the test above, this fixes both ranges: 0.5 to 0.7 for
// the first end, 0.85 to 0.95 for the second.
TEST_F(LoadingViewTest, RandomDrawsAtTheUpperEnds) {
    Open(1.0, 0.0);  // endValue 0.7, pos2 0.85
    StepSeconds(3.0);
    EXPECT_NEAR(Fill(), 0.7f, 1e-4);
    StepSeconds(2.0);
    EXPECT_NEAR(Fill(), 0.85f, 1e-4);
}

TEST_F(LoadingViewTest, RepeatedOpenSetsUpOneView) {
    auto first = Open();
    // Moves the bar off its starting 0.1, so that a second set-up would show as a jump back.
    StepSeconds(1.0);
    const float fill = Fill();
    for (int i = 0; i < 5; ++i) LoadingMediator::OpenLoading();
    EXPECT_EQ(LoadingMediator::Current(), first);
    EXPECT_FLOAT_EQ(Fill(), fill);
    EXPECT_EQ(ui().UICache().size(), 1u);
}

// Closing 0.5 s after the set-up finishes in 1.5 s (the view stays up 2 s); 5 s after, in 0.25 s.
class LoadingFinishTimeTest : public LoadingViewTest, public ::testing::WithParamInterface<std::pair<double, double>> {};

// For the row (0.5, 1.5) the action must still be waiting 1.4 s after the close call and must have
// run by 1.6 s. For (5.0, 0.25) the two checks fall at 0.15 s and 0.35 s.
TEST_P(LoadingFinishTimeTest, FollowsTheShortestShowTime) {
    const auto [closeAfter, expectedRun] = GetParam();
    Open();
    StepSeconds(closeAfter);
    const float closedAt = engine::Time().time();
    // Negative means not run yet; the checks below rely on engine time never being negative.
    float ranAt = -1;
    LoadingMediator::CloseLoading([&] { ranAt = engine::Time().time(); });
    StepSeconds(expectedRun - 0.1);
    EXPECT_LT(ranAt, 0.0f);
    EXPECT_TRUE(WindowActive());
    StepSeconds(0.2);
    ASSERT_GE(ranAt, 0.0f);
    EXPECT_NEAR(ranAt - closedAt, expectedRun, 0.021);
    EXPECT_FALSE(WindowActive());
}

INSTANTIATE_TEST_SUITE_P(Table, LoadingFinishTimeTest,
                         ::testing::Values(std::make_pair(0.5, 1.5), std::make_pair(5.0, 0.25)));

TEST_F(LoadingViewTest, CloseInTheFirstStageRunsOnFromTheCurrentFill) {
    Open();
    StepSeconds(1.0);
    const float atClose = Fill();
    // The close has to land inside stage one, past the start at 0.1 and short of its end at 0.5,
    // or the test would prove nothing.
    ASSERT_GT(atClose, 0.1f);
    ASSERT_LT(atClose, 0.5f);
    LoadingMediator::CloseLoading({});
    Step(1);
    EXPECT_GE(Fill(), atClose);
    EXPECT_LT(Fill(), atClose + 0.1f);
    float last = Fill();
    for (int i = 0; i < 60; ++i) {
        Step(1);
        // Equality is allowed because the bar rests at 1.0 once it is full.
        EXPECT_GE(Fill(), last);
        last = Fill();
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
}

TEST_F(LoadingViewTest, ActionRunsOnceAfterTheViewClosedEvenWhenItClosesEverything) {
    Open();
    int runs = 0;
    float fillAtRun = -1;
    bool activeAtRun = true;
    LoadingMediator::CloseLoading([&] {
        ++runs;
        fillAtRun = Fill();
        activeAtRun = WindowActive();
        ui().CloseAll();
    });
    StepSeconds(3.0);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(fillAtRun, 1.0f);
    EXPECT_FALSE(activeAtRun && LoadingMediator::Current() != nullptr);
    EXPECT_EQ(LoadingMediator::Current(), nullptr);
    // A further second of frames would expose an action that was kept and run again.
    StepSeconds(1.0);
    EXPECT_EQ(runs, 1);
}

// Without a view there is nothing to wait for, so the action runs inside the call. With a view
// open, the same request made through IdleHooks leaves the count at 1 until the bar has finished.
TEST_F(LoadingViewTest, CloseWithNoViewRunsAtOnceAndTheHookReachesIt) {
    int runs = 0;
    LoadingMediator::CloseLoading([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    Open();
    IdleHooks::CloseLoading([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    StepSeconds(3.0);
    EXPECT_EQ(runs, 2);
}

// A closed window stays cached with its bar full. Showing it again brings back the window but no
// current mediator and no new run, so the fill is still 1.0 a second later.
TEST_F(LoadingViewTest, ReShowFromTheCacheSetsNothingUp) {
    Open();
    LoadingMediator::CloseLoading({});
    StepSeconds(3.0);
    ASSERT_FALSE(WindowActive());
    LoadingMediator::OpenLoading();
    EXPECT_TRUE(WindowActive());
    EXPECT_EQ(LoadingMediator::Current(), nullptr);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

}  // namespace
