#include "game/app/ui_utility.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "framework/app/toast_view.h"
#include "framework/app/ui.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

class UIUtilityTest : public UIFixture {
  protected:
    UIUtilityTest() { Game::UIUtility::ResetForTests(); }
    ~UIUtilityTest() override { Game::UIUtility::ResetForTests(); }

    std::string Shown() const {
        auto view = std::dynamic_pointer_cast<ToastView>(UI::s_toastView->view);
        return view && view->m_tipText ? view->m_tipText->text() : std::string("<none>");
    }
};

TEST_F(UIUtilityTest, ToastsComeAtLeastOneAndAHalfSecondsApart) {
    Game::UIUtility::ShowToast("too early", 1.0f);  // the run's first 1.5 s
    EXPECT_FALSE(UI::s_toastView->uiObj);
    Step(80, 0.02);  // 1.6 s
    Game::UIUtility::ShowToast("", 1.0f);
    EXPECT_FALSE(UI::s_toastView->uiObj);
    Game::UIUtility::ShowToast("first", 1.5f);
    EXPECT_EQ(Shown(), "first");
    Step(50, 0.02);  // 1 s later
    Game::UIUtility::ShowToast("second", 1.5f);
    EXPECT_EQ(Shown(), "first");
    Step(26, 0.02);  // 1.52 s after the first: closed
    EXPECT_FALSE(UI::s_toastView->uiObj);
    Game::UIUtility::ShowToast("third", 1.5f);
    EXPECT_EQ(Shown(), "third");
}

TEST_F(UIUtilityTest, TheGapIsRealTimeWhateverTheTimeScale) {
    Step(80, 0.02);
    Game::UIUtility::ShowToast("first", 10.0f);
    engine::Time().SetTimeScale(0.0f);
    Step(80, 0.02);
    Game::UIUtility::ShowToast("second", 10.0f);
    EXPECT_EQ(Shown(), "second");
}

}  // namespace
