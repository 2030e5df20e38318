/*
 * Drives the game manager panel through its mediator and checks what a tap leaves behind in the
 * GameData record, the console and the published messages. A test writes the record, opens the
 * panel, types into its fields or taps its buttons, and then reads the record back. The record is
 * shared by all rows of a table, so each row sets the values it depends on before the tap. The
 * view is fetched again after every opening.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/app/app_facade.h"
#include "framework/app/ui_manager.h"
#include "game/app/views/game_manager_mediator.h"
#include "game/app/views/game_manager_view.h"
#include "tests/game/app/views/setting_views_fixture.h"

namespace {

class GameManagerViewTest : public SettingViewsFixture {
  protected:
    std::shared_ptr<Game::GameManagerView> OpenPanel() {
        Open(BaseGameManagerMediator::s_view);
        return View();
    }
    // Null when the panel has no view or the view is of another class, since the cast passes null
    // through. Callers assert on the result before they touch a field.
    static std::shared_ptr<Game::GameManagerView> View() {
        return std::dynamic_pointer_cast<Game::GameManagerView>(BaseGameManagerMediator::s_view->view);
    }
    static GameData& Record() { return GameData::Instance(); }
    // The pointer form of any_cast gives null instead of throwing when the body holds another
    // type. The result is then -999, which cannot be taken for the expected 0.
    static std::int32_t IntOf(const std::any& body) {
        const auto* value = std::any_cast<int>(&body);
        return value != nullptr ? *value : -999;
    }
};

TEST_F(GameManagerViewTest, FindsEveryElementAndShowsTheCurrentLevelAtEachOpening) {
    Record().SetCurId(7);
    auto view = OpenPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Logged("can't not find"));
    EXPECT_EQ(view->Elements().size(), 34u);
    EXPECT_NE(std::dynamic_pointer_cast<GameManagerMediator>(
                  Game::AppFacade::Instance().RetrieveMediator("GameManagerMediator")),
              nullptr);
    ASSERT_TRUE(view->m_InputFieldLevel);
    EXPECT_EQ(view->m_InputFieldLevel->text(), "7");
    EXPECT_EQ(view->m_InputFieldLevel->textComponent()->text(), "7");
    // Typed but never submitted: the second opening has to show 9 from the record, neither this 12
    // nor the earlier 7.
    view->m_InputFieldLevel->SetText("12");
    ui().CloseUI(BaseGameManagerMediator::s_view);
    Record().SetCurId(9);
    view = OpenPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_InputFieldLevel->text(), "9");
}

// The level field: below 2 is level 1, then the level is reloaded; a field that is not an int changes
// nothing and publishes nothing.
TEST_F(GameManagerViewTest, LevelFieldTable) {
    // Spaces around a number are accepted, while "12x" is refused as a whole rather than read as
    // 12. The last two rows lie one step outside the 32-bit range at either end.
    const struct {
        const char* typed;
        std::int32_t level;  // 0: refused
    } cases[] = {{"0", 1}, {"-3", 1}, {"1", 1}, {"2", 2}, {" 15 ", 15}, {"", 0},
                 {"12x", 0}, {"abc", 0}, {"2147483648", 0}, {"-2147483649", 0}};
    auto again = Watch("TryAgain");
    auto view = OpenPanel();
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        // No row expects level 5, so a refused field (still 5) and an accepted one cannot be
        // confused.
        Record().SetCurId(5);
        // The watcher collects over the whole test; emptied here, it holds just the message of
        // this row's tap.
        again->bodies.clear();
        view->m_InputFieldLevel->SetText(c.typed);
        Tap(view->m_btn_level_up);
        if (c.level == 0) {
            EXPECT_EQ(Record().GetCurId(), 5) << c.typed;
            EXPECT_TRUE(again->bodies.empty()) << c.typed;
            EXPECT_TRUE(Logged("the level field")) << c.typed;
        } else {
            EXPECT_EQ(Record().GetCurId(), c.level) << c.typed;
            ASSERT_EQ(again->bodies.size(), 1u) << c.typed;
            EXPECT_EQ(IntOf(again->bodies[0]), 0) << c.typed;
        }
    }
}

// The coins are added first and stay added whatever the diamond field holds; refused fields warn.
TEST_F(GameManagerViewTest, AccountFieldsTable) {
    // Every row starts from 1000 coins and 10 diamonds, so "-1500" and "-10" end at -500 and 0.
    // Coins may have thirty digits, but diamonds must fit 32 bits. A refused coins field also
    // stops the diamonds: "" with "5" leaves 10.
    const struct {
        const char* coins;
        const char* diamonds;
        const char* balanceAfter;
        std::int32_t diamondsAfter;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"250", "3", "1250", 13, nullptr},
        {"-100", "0", "900", 10, nullptr},
        {"-1500", "-10", "-500", 0, nullptr},  // may spend below zero
        {"+7", "+2", "1007", 12, nullptr},
        {"123456789012345678901234567890", "1", "123456789012345678901234568890", 11, nullptr},
        {"", "5", "1000", 10, "the coins field"},
        {"12x", "5", "1000", 10, "the coins field"},
        {"1.5", "5", "1000", 10, "the coins field"},
        {"10", "", "1010", 10, "the diamond field"},
        {"10", "12x", "1010", 10, "the diamond field"},
        {"10", "2147483648", "1010", 10, "the diamond field"},
    };
    auto view = OpenPanel();
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        Record().SetCurMoney(1000);
        // AddCurrency adds instead of setting, so the difference to 10 is passed: after a row that
        // ended at 13 this adds -3.
        Record().AddCurrency(Currency{0, 10 - Record().GetCurCurrency().diamond});
        // Rows without a warning look for the absence of mediator lines, which a line from an
        // earlier row would spoil.
        console().Clear();
        view->m_InputFieldCoins->SetText(c.coins);
        view->m_InputFieldDiamond->SetText(c.diamonds);
        Tap(view->m_btn_account_up);
        EXPECT_EQ(Record().GetCurMoney().get_str(), c.balanceAfter) << c.coins << " / " << c.diamonds;
        EXPECT_EQ(Record().GetCurCurrency().diamond, c.diamondsAfter) << c.coins << " / " << c.diamonds;
        // Coins go to the money balance, not to the gold of the currency.
        EXPECT_EQ(Record().GetCurCurrency().gold, 0);
        if (c.warning != nullptr) EXPECT_TRUE(Logged(c.warning)) << c.coins << " / " << c.diamonds;
        else EXPECT_FALSE(Logged("GameManagerMediator:")) << c.coins << " / " << c.diamonds;
    }
}

TEST_F(GameManagerViewTest, AdSwitchAlternatesAndMinusOneBecomesOne) {
    // Only a stored 1 is shown as on. A tap turns 1 and 2 into 0, and 0 and -1 into 1; the second
    // tap then alternates between 0 and 1.
    const struct {
        std::int32_t stored;
        bool shownAtOpen;
        std::int32_t afterTap;
    } cases[] = {{1, true, 0}, {0, false, 1}, {-1, false, 1}, {2, false, 0}};
    for (const auto& c : cases) {
        Record().SetAdSwitch(c.stored);
        auto view = OpenPanel();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(ShowsOn(view->m_btn_ad), c.shownAtOpen) << c.stored;
        Tap(view->m_btn_ad);
        EXPECT_EQ(Record().GetAdSwitch(), c.afterTap) << c.stored;
        EXPECT_EQ(ShowsOn(view->m_btn_ad), c.afterTap == 1) << c.stored;
        Tap(view->m_btn_ad);
        EXPECT_EQ(Record().GetAdSwitch(), c.afterTap == 1 ? 0 : 1) << c.stored;
        ui().CloseUI(BaseGameManagerMediator::s_view);
    }
}

// The mask closes the panel; a tap on the panel itself does not, and the close button closes without a
// sound.
TEST_F(GameManagerViewTest, MaskTapClosesPanelTapDoesNotCloseButtonIsSilent) {
    auto view = OpenPanel();
    ASSERT_NE(view, nullptr);
    Tap(view->m_setting_line);
    EXPECT_TRUE(IsOpen(BaseGameManagerMediator::s_view));
    // A point near the screen's corner, outside the panel, where the mask takes the tap.
    TapAt(5, 5);
    EXPECT_FALSE(BaseGameManagerMediator::s_view->uiObj);
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator("GameManagerMediator"));

    view = OpenPanel();
    ASSERT_NE(view, nullptr);
    // Compared with the count before the tap, not with zero, because an earlier effect may still
    // be playing.
    const std::size_t before = EffectsPlaying();
    Tap(view->m_btn_close);
    EXPECT_FALSE(BaseGameManagerMediator::s_view->uiObj);
    EXPECT_EQ(EffectsPlaying(), before);
}

}  // namespace
