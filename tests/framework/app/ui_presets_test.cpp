/*
 * Checks the values of the ready-made window behaviours and records in UI, and how a view class is
 * built from its registered name. Expected values are written out by hand in tables, one row per
 * preset or record, so a changed field fails under the name of its row. The last test needs the
 * engine fixture for its console; the table tests need no fixture.
 */
#include "framework/app/ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_fixture.h"

namespace {

// A row pairs a preset with the four values it must hold. The pointer shares the real preset, so
// the loop reads the object that windows use.
struct PresetCase {
    const char* name;
    std::shared_ptr<UIViewInfo> preset;
    UIViewType type;
    UILayer layer;
    UIAddMode add;
    UICloseMode close;
};

TEST(UIPresets, EveryPresetHoldsItsBehaviour) {
    using T = UIViewType;
    using L = UILayer;
    using A = UIAddMode;
    using C = UICloseMode;
    // Several presets differ in one column only: s_popWin and s_popWinMid in the layer,
    // s_fullWindow and s_popFullWin in the add mode, s_popWinMid and s_popAllWin in the close
    // mode.
    const PresetCase cases[] = {
        {"s_loading", UI::s_loading, T::FullView, L::HighLayer, A::Replace, C::Hide},
        {"s_story", UI::s_story, T::FullView, L::MidLayer, A::Replace, C::Hide},
        {"s_chat", UI::s_chat, T::Fix, L::MidLayer, A::Replace, C::Hide},
        {"s_tip", UI::s_tip, T::Fix, L::HighLayer, A::Stack, C::Recycle},
        {"s_bg", UI::s_bg, T::Fix, L::LowLayer, A::Stack, C::PopWin},
        {"s_fullWindow", UI::s_fullWindow, T::FullView, L::MidLayer, A::Replace, C::PopWin},
        {"s_popWin", UI::s_popWin, T::Window, L::HighLayer, A::Stack, C::PopWin},
        {"s_popFullWin", UI::s_popFullWin, T::FullView, L::MidLayer, A::Stack, C::PopWin},
        {"s_popAllWin", UI::s_popAllWin, T::Window, L::MidLayer, A::Stack, C::PopAll},
        {"s_topWin", UI::s_topWin, T::Window, L::HighestLayer, A::Stack, C::PopWin},
        {"s_popWinMid", UI::s_popWinMid, T::Window, L::MidLayer, A::Stack, C::PopWin},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.preset, nullptr);
        EXPECT_EQ(c.preset->viewType, c.type);
        EXPECT_EQ(c.preset->layer, c.layer);
        EXPECT_EQ(c.preset->addMode, c.add);
        EXPECT_EQ(c.preset->closeMode, c.close);
    }
}

struct RecordCase {
    const char* name;
    std::shared_ptr<Game::UIInfo> record;
    const char* bundle;
    const char* asset;
    const char* viewClass;
    std::shared_ptr<UIViewInfo> preset;
    Game::EnumMaskStatus mask;
};

// The toast record is expected in the "alert" bundle and the alert record in "toast". The table
// holds that pairing as it is.
TEST(UIPresets, FrameworkRecordsWithTheirSwappedBundles) {
    const RecordCase cases[] = {
        {"s_updateInfo", UI::s_updateInfo, "update", "updateView", "UpdateView", UI::s_fullWindow,
         Game::EnumMaskStatus::kNone},
        {"s_toastView", UI::s_toastView, "alert", "toastView", "ToastView", UI::s_popWin,
         Game::EnumMaskStatus::kNone},
        {"s_alertView", UI::s_alertView, "toast", "alertView", "AlertView", UI::s_popWin,
         Game::EnumMaskStatus::kOnlyShow},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.record, nullptr);
        EXPECT_EQ(c.record->assetBundle, c.bundle);  // kept in lower case
        EXPECT_EQ(c.record->assetName, c.asset);
        EXPECT_EQ(c.record->viewClass.fullName, c.viewClass);
        // These class names have no dot, so the short name is the whole name.
        EXPECT_EQ(c.record->viewClass.shortName(), c.viewClass);
        // Compares pointers: the record must share the preset itself, not hold a copy with equal
        // values.
        EXPECT_EQ(c.record->info, c.preset);
        EXPECT_EQ(c.record->maskStatus, c.mask);
        EXPECT_FALSE(c.record->fullScreenWindow);
        EXPECT_FALSE(c.record->needAni);
        EXPECT_FALSE(c.record->IsCommon);
        EXPECT_TRUE(c.record->linkUI.empty());
    }
    // This record is declared but empty, so a caller gets null from it.
    EXPECT_EQ(UI::s_loginView, nullptr);
}

// Adds nothing to GameView; its separate type lets the cast below prove that the registered class
// was built and not the plain base.
class NamedView : public Lum::GameView {};

TEST_F(AppFixture, ViewClassBuildsARegisteredViewAndRefusesOthers) {
    engine::TypeRegistry::Global().Class<Lum::GameView>("Lum.GameView");
    engine::TypeRegistry::Global().Class<NamedView>("Game.NamedView").Base<Lum::GameView>();
    auto view = Game::ViewClass::Of("Game.NamedView").Create();
    EXPECT_NE(std::dynamic_pointer_cast<NamedView>(view), nullptr);
    EXPECT_EQ(Game::ViewClass::Of("Game.NamedView").shortName(), "NamedView");
    // An unregistered name gives null and an error line that holds the name, so callers have to
    // check the result.
    EXPECT_EQ(Game::ViewClass::Of("Game.Missing").Create(), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "Game.Missing"));
}

}  // namespace
