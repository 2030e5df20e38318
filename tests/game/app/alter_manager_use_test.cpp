// The game opens its alert dialogs through the framework's AlterManager, on the real "Base"/"alertView"
// template.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "framework/app/alter.h"
#include "framework/app/alter_manager.h"
#include "framework/app/ui_root2d.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

using engine::Ref;

class AlterManagerUseTest : public UIFixture {};

TEST_F(AlterManagerUseTest, AConfirmOnlyDialogClosesItselfAndCloseAllSkipsIt) {
    AlterManager alerts;
    ASSERT_TRUE(alerts.prefab);
    int sure = 0;
    // An empty cancel label together with a null cancel callback gives a dialog whose cancel
    // button is inactive.
    Ref<Alter> confirm = alerts.ShowAlter("Not enough money", "Watch an ad?", [&] { ++sure; }, nullptr, "OK", "");
    Ref<Alter> both = alerts.ShowAlter("Quit?", "", [] {}, [] {}, "Yes", "No");
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(both);
    EXPECT_EQ(confirm->transform().parent(), Lum::UIRoot2d::Instance()->GetLayerByIndex(2));
    EXPECT_EQ(confirm->m_txtTitle->text(), "Not enough money");
    EXPECT_TRUE(confirm->m_btnSure->object().activeInHierarchy());
    EXPECT_FALSE(confirm->m_btnCancel->object().activeInHierarchy());

    confirm->m_btnSure->onClick.Invoke();
    // A frame passes before the Ref is tested, because a closed dialog is gone only after the
    // step.
    Step();
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(confirm);
    // The list still holds the dialog that closed itself, so CloseAll meets an entry whose object
    // no longer exists and must pass over it.
    ASSERT_EQ(alerts.alters.size(), 2u);
    alerts.CloseAll();
    EXPECT_TRUE(alerts.alters.empty());
    Step();
    EXPECT_FALSE(both);
    // Closing from outside does not count as pressing the button: the confirm callback ran once,
    // for the click.
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
