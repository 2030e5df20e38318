/*
 * Exercises the settings window with real pointer taps: its three switches, the restore button,
 * the way to the manager panel and the close button. A tap on a switch changes the player's live
 * preference record, which is saved as JSON and announced by "localPreferenceNotify". Tests
 * compare the record, the stored text, the announcements and the switch pictures. Sounds, music
 * and haptics follow a save only when a GameManager is present, so the one test about them adds
 * it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/app_facade.h"
#include "framework/app/ui_manager.h"
#include "game/app/views/game_manager.h"
#include "game/app/views/game_manager_mediator.h"
#include "game/app/views/setting_mediator.h"
#include "game/app/views/setting_view.h"
#include "tests/game/app/views/setting_views_fixture.h"

namespace {

using ButtonField = engine::Ref<engine::Button> Game::SettingViewElements::*;

class SettingViewTest : public SettingViewsFixture {
  protected:
    // Open also steps one second, so the opening animation is over and element positions are final
    // before a test taps them. The returned pointer keeps the view object alive after the window
    // closes.
    std::shared_ptr<Game::SettingView> OpenSettings() {
        Open(BaseSettingMediator::s_view);
        return View();
    }
    static std::shared_ptr<Game::SettingView> View() {
        return std::dynamic_pointer_cast<Game::SettingView>(BaseSettingMediator::s_view->view);
    }
    // A reference into the live record: writing through it changes the player's values without
    // saving or announcing anything.
    static LocalPreferenceData& Preference() { return *GameData::Instance().GetLocalPreference(); }
    static std::string Stored() { return engine::Preferences::GetString("localPreference"); }
};

TEST_F(SettingViewTest, FindsEveryElementAndRegistersTheDerivedMediator) {
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Logged("can't not find"));
    // An exact count, so adding or removing an element of the view means changing this number too.
    EXPECT_EQ(view->Elements().size(), 77u);
    EXPECT_TRUE(view->m_Handle);
    EXPECT_TRUE(view->m_link04);
    EXPECT_FALSE(view->m_privacy->object().activeSelf());
    auto mediator = Game::AppFacade::Instance().RetrieveMediator("SettingMediator");
    // The window is opened by the record of BaseSettingMediator, yet the mediator registered under
    // this name must be the derived type.
    EXPECT_NE(std::dynamic_pointer_cast<SettingMediator>(mediator), nullptr);
    EXPECT_NE(BaseSettingMediator::s_view->maskObj, nullptr);
}

// Each switch on the record's own values: a fraction counts as on, two taps end on, and every tap saves.
struct SwitchCase {
    const char* name;
    // A pointer to member, because the table is built before any view exists; it is applied to the
    // opened view in the test.
    ButtonField button;
    void (*setStart)(LocalPreferenceData&);
    // Reads the setting as a number so that one test serves them all; the vibration flag becomes
    // 1.0 or 0.0.
    double (*value)(const LocalPreferenceData&);
    std::vector<double> afterTaps;
};

class SettingSwitchTest : public SettingViewTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingSwitchTest, TwoTapsOffThenOnWithTwoSaves) {
    const SwitchCase& c = GetParam();
    // Comes before the window opens, since the view reads its values then. It also creates the
    // player data before Watch listens, so the announcement made by its loading is not counted as
    // a save.
    c.setStart(Preference());
    auto saves = Watch("localPreferenceNotify");
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ShowsOn((*view).*c.button));
    for (std::size_t i = 0; i < c.afterTaps.size(); ++i) {
        Tap((*view).*c.button);
        EXPECT_EQ(c.value(Preference()), c.afterTaps[i]) << c.name << " tap " << i;
        EXPECT_EQ(ShowsOn((*view).*c.button), c.afterTaps[i] > 0) << c.name << " tap " << i;
        EXPECT_EQ(saves->bodies.size(), i + 1) << c.name;
    }
    // Parsing the stored text back shows that the last tap reached the preference store and not
    // just memory.
    const LocalPreferenceData stored = nlohmann::json::parse(Stored()).get<LocalPreferenceData>();
    EXPECT_EQ(c.value(stored), c.afterTaps.back());
    EXPECT_TRUE(IsOpen(BaseSettingMediator::s_view));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingSwitchTest,
    ::testing::Values(
        SwitchCase{"music", &Game::SettingViewElements::m_btn_bgm, [](LocalPreferenceData& p) { p.bgSound = 0.5; },
                   [](const LocalPreferenceData& p) { return p.bgSound; }, {0.0, 1.0}},
        SwitchCase{"effects", &Game::SettingViewElements::m_btn_sound,
                   [](LocalPreferenceData& p) { p.fxSound = 0.5; },
                   [](const LocalPreferenceData& p) { return p.fxSound; }, {0.0, 1.0}},
        SwitchCase{"vibration", &Game::SettingViewElements::m_btn_zd,
                   [](LocalPreferenceData& p) { p.viberate = true; },
                   [](const LocalPreferenceData& p) { return p.viberate ? 1.0 : 0.0; }, {0.0, 1.0}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Music and vibration click before the change is saved, sound effects after; one click per tap.
TEST_F(SettingViewTest, TheClickComesBeforeTheSaveExceptForSoundEffects) {
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    const struct {
        ButtonField button;
        bool clickBeforeSave;
    } cases[] = {{&Game::SettingViewElements::m_btn_bgm, true},
                 {&Game::SettingViewElements::m_btn_sound, false},
                 {&Game::SettingViewElements::m_btn_zd, true}};
    std::size_t atSave = 0;
    GameCtxEvtManager::AddEvtListener("localPreferenceNotify",
                                      Lum::EvtObjCallback([&](const std::any&) { atSave = EffectsPlaying(); }));
    for (const auto& c : cases) {
        const std::size_t before = EffectsPlaying();
        Tap((*view).*c.button);
        EXPECT_EQ(atSave, before + (c.clickBeforeSave ? 1 : 0));
        EXPECT_EQ(EffectsPlaying(), before + 1);
    }
}

// The scene flow applies every save: music mutes and unmutes, sound effects switch (the click after the
// save is heard only when they are on now), haptics follow the vibration switch.
TEST_F(SettingViewTest, TheSceneFlowAppliesEachSavedSwitch) {
    // This is what turns saves into effects here. It has to exist before the taps, because it
    // reacts to the announcements they cause.
    GlobalBehaviourManger::Instance()->AddGlobalMeditor<GameManager>(false);
    SoundMgr::Instance()->PlayBackgroundMusic(true, "bg");
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    const engine::AudioSource* music = SoundMgr::Instance()->BackgroundSource();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(engine::Haptics::active());

    Tap(view->m_btn_bgm);
    EXPECT_TRUE(music->mute);
    Tap(view->m_btn_bgm);
    EXPECT_FALSE(music->mute);

    // Switching effects off is saved and applied before the click, so that click is silent and the
    // count stays. Switching them on applies first too, so the second click is heard and adds one.
    std::size_t before = EffectsPlaying();
    Tap(view->m_btn_sound);
    EXPECT_EQ(EffectsPlaying(), before);
    // Asks the sound manager directly, to tell effects that are off from a click that was never
    // requested.
    EXPECT_FALSE(SoundMgr::Instance()->PlayAudio("click", 1, false));
    before = EffectsPlaying();
    Tap(view->m_btn_sound);
    EXPECT_EQ(EffectsPlaying(), before + 1);

    Tap(view->m_btn_zd);
    EXPECT_FALSE(engine::Haptics::active());
    Tap(view->m_btn_zd);
    EXPECT_TRUE(engine::Haptics::active());
}

// The record is the player's live one; what the view shows was read when it opened.
TEST_F(SettingViewTest, ShowsTheOpeningValuesButTapsTheLiveRecord) {
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ShowsOn(view->m_btn_bgm));
    Preference().bgSound = 0;  // changed elsewhere while open
    StepSeconds(0.5);
    EXPECT_TRUE(ShowsOn(view->m_btn_bgm));
    Tap(view->m_btn_bgm);
    EXPECT_EQ(Preference().bgSound, 1.0);
    EXPECT_TRUE(ShowsOn(view->m_btn_bgm));
}

// The restore button follows row 10004: shown only in state 1; no row, or no table, is off. A tap on it
// changes nothing.
struct RestoreCase {
    const char* name;
    // Rows added after the table is made; empty when there is nothing to add.
    std::string sql;
    // False creates a database without func_switch, so the lookup itself fails instead of finding
    // no row.
    bool withTable;
    bool shown;
};

class SettingRestoreTest : public SettingViewTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SettingRestoreTest, ShownExactlyInStateOne) {
    const RestoreCase& c = GetParam();
    // Has to come before the window opens, because the button's visibility is decided from this
    // database at that point.
    OpenDatabase(c.sql, c.withTable);
    GameData::Instance();  // its load publishes the record once
    auto saves = Watch("localPreferenceNotify");
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_btn_sestore->object().activeSelf(), c.shown);
    const std::string before = Stored();
    // A hidden button cannot be tapped, so only the shown case tries it; the checks below then
    // hold for both.
    if (c.shown) {
        Tap(view->m_btn_sestore);
        EXPECT_TRUE(IsOpen(BaseSettingMediator::s_view));
    }
    EXPECT_TRUE(saves->bodies.empty());
    EXPECT_EQ(Stored(), before);
}

// NoRow puts state 1 on row 10003, so a lookup that ignored the id would wrongly show the button.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingRestoreTest,
    ::testing::Values(
        RestoreCase{"StateOne", "INSERT INTO func_switch VALUES (10004, 4, 'purchase', 1);", true, true},
        RestoreCase{"StateZero", "INSERT INTO func_switch VALUES (10004, 4, 'purchase', 0);", true, false},
        RestoreCase{"NoRow", "INSERT INTO func_switch VALUES (10003, 3, 'valid', 1);", true, false},
        RestoreCase{"NoTable", "", false, false}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// Row 10004 in state 1 means the restore button belongs on screen. Hiding it by hand and then
// closing the panel proves that regained focus evaluates the row again.
TEST_F(SettingViewTest, TheManagerButtonOpensThePanelAndItsCloseFocusesTheSettingsAgain) {
    OpenDatabase("INSERT INTO func_switch VALUES (10004, 4, 'purchase', 1);");
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    Tap(view->m_btn_gm);
    // Lets the panel open fully, so that the check below does not catch it half way.
    StepSeconds(1.0);
    ASSERT_TRUE(IsOpen(BaseGameManagerMediator::s_view));
    EXPECT_TRUE(IsOpen(BaseSettingMediator::s_view));
    // Hidden behind the panel's back; the focus on the panel's close shows it again.
    view->m_btn_sestore->object().SetActive(false);
    ui().CloseUI(BaseGameManagerMediator::s_view);
    EXPECT_FALSE(BaseGameManagerMediator::s_view->uiObj);
    EXPECT_TRUE(view->m_btn_sestore->object().activeSelf());
}

TEST_F(SettingViewTest, CloseClicksThenClosesAndRemovesTheMediator) {
    auto view = OpenSettings();
    ASSERT_NE(view, nullptr);
    // A point near the corner, outside the window's controls, where the tap lands on the mask.
    TapAt(5, 5);  // the mask only shows
    EXPECT_TRUE(IsOpen(BaseSettingMediator::s_view));
    const std::size_t before = EffectsPlaying();
    Tap(view->m_btn_close);
    // Checked without a further step: the click sound starts and the window goes away within the
    // tap.
    EXPECT_EQ(EffectsPlaying(), before + 1);
    EXPECT_FALSE(BaseSettingMediator::s_view->uiObj);
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator("SettingMediator"));
    // A new view and a new mediator next time.
    OpenSettings();
    // Closing removed the mediator, so finding it here shows that opening registers one again.
    EXPECT_TRUE(Game::AppFacade::Instance().HasMediator("SettingMediator"));
}

}  // namespace
