// The framework's alert dialogs on the real "Base"/"alertView" template.
#include <string>

#include "engine/ui/ui.h"
#include "framework/app/alter.h"
#include "framework/app/alter_manager.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;

// Adds a visibility check to the shared UI fixture for the tests of showing, rebinding and closing
// dialogs.
class AlterTest : public UIFixture {
  protected:
    // An unset or destroyed reference counts as not shown, and activeInHierarchy also catches a
    // button hidden by one of its parents.
    static bool Shown(const Ref<engine::Button>& b) { return b && b->object().activeInHierarchy(); }
};

// Looks up the same path constants that Alter declares, so renaming a child in the template
// without changing its constant fails here, with the path in the message.
TEST_F(AlterTest, TheTemplateHasEveryChildWithItsComponent) {
    AlterManager alerts;
    ASSERT_TRUE(alerts.prefab);
    const engine::Transform& root = alerts.prefab->transform();
    EXPECT_NE(alerts.prefab->GetComponent<Alter>(), nullptr);
    for (const char* path : {Alter::kBtnSurePath, Alter::kBtnCancelPath}) {
        const engine::Transform* t = root.Find(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_NE(t->object().GetComponent<engine::Button>(), nullptr) << path;
    }
    for (const char* path : {Alter::kTxtSurePath, Alter::kTxtCancelPath, Alter::kTxtTitlePath, Alter::kTxtContentPath}) {
        const engine::Transform* t = root.Find(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_NE(t->object().GetComponent<engine::Text>(), nullptr) << path;
    }
}

TEST_F(AlterTest, ConfirmOnlyShowsOneButtonAndAClickCallsOnceThenCloses) {
    AlterManager alerts;
    int sure = 0;
    // A button shows only if its callback is given; the label does not matter, so "No" is passed
    // here and the cancel button still stays hidden.
    Ref<Alter> alter = alerts.ShowAlter("Title", "Body", [&] { ++sure; }, nullptr, "OK", "No");
    ASSERT_TRUE(alter);
    EXPECT_EQ(alter->transform().parent(), Lum::UIRoot2d::Instance()->GetLayerByIndex(2));
    EXPECT_EQ(alter->m_txtTitle->text(), "Title");
    EXPECT_EQ(alter->m_txtCtx->text(), "Body");
    EXPECT_EQ(alter->m_txtSure->text(), "OK");
    EXPECT_TRUE(Shown(alter->m_btnSure));
    EXPECT_FALSE(Shown(alter->m_btnCancel));
    alter->m_btnSure->onClick.Invoke();
    EXPECT_EQ(sure, 1);
    // Closing is deferred: the reference stays valid after the click and turns false only once
    // Step has ended the frame.
    EXPECT_TRUE(alter) << "closed at the frame's end";
    Step();
    EXPECT_FALSE(alter);
    // A closed dialog keeps its entry in alters, so the size is not the number of dialogs on
    // screen.
    EXPECT_EQ(alerts.alters.size(), 1u) << "stays listed until CloseAll";
}

TEST_F(AlterTest, NeitherCallbackShowsNoButtonAndCloseAllEmptiesTheList) {
    AlterManager alerts;
    // With no button to click, this dialog stays open until CloseAll ends it.
    Ref<Alter> bare = alerts.ShowAlter("t", "c", nullptr, nullptr, "", "");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(Shown(bare->m_btnSure));
    EXPECT_FALSE(Shown(bare->m_btnCancel));
    int cancelled = 0;
    Ref<Alter> closing = alerts.ShowAlter("t", "c", nullptr, [&] { ++cancelled; }, "", "Back");
    closing->m_btnCancel->onClick.Invoke();
    Step();
    EXPECT_EQ(cancelled, 1);
    // The list still holds the dialog already closed by its button, so CloseAll has to cope with a
    // dead entry; the error count at the end checks that it does so quietly.
    alerts.CloseAll();
    EXPECT_TRUE(alerts.alters.empty());
    Step();
    EXPECT_FALSE(bare);
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(AlterTest, ASecondBindReplacesTheListeners) {
    AlterManager alerts;
    int first = 0, second = 0;
    Ref<Alter> alter = alerts.ShowAlter("t", "c", [&] { ++first; }, nullptr, "A", "");
    // If Bind added its listener to the old one, the click below would raise both counters; it
    // must raise only second.
    alter->Bind("t2", "c2", [&] { ++second; }, nullptr, "B", "");
    alter->m_btnSure->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(alter->m_txtSure->text(), "B");
}

TEST_F(AlterTest, MissingTemplateUIRootOrChildIsReported) {
    {
        AlterManager alerts;
        alerts.prefab = nullptr;
        EXPECT_FALSE(alerts.ShowAlter("t", "c", [] {}, nullptr, "", ""));
        EXPECT_EQ(console().Count(engine::LogLevel::Error, "no template 'alertView'"), 1u);
    }
    {
        AlterManager alerts;
        // Destroyed at once, not at the frame's end, so ShowAlter already finds no root. This case
        // comes after the missing template because the root is gone for the rest of the test.
        engine::DestroyImmediate(*uiRoot);
        EXPECT_FALSE(alerts.ShowAlter("t", "c", [] {}, nullptr, "", ""));
        EXPECT_EQ(console().Count(engine::LogLevel::Error, "no UI root"), 1u);
    }
    engine::SceneObject& partial = world->CreateObject("partial");
    // goBg exists but is empty, so the lookup gets past the first step and fails at the title. The
    // error is logged when the component is added, before any Bind.
    engine::World::Current().CreateObject("goBg", partial);
    Alter& alter = partial.AddComponent<Alter>();
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "Alter 'partial': no child at 'goBg/txtTitle'"), 1u);
    alter.Bind("t", "c", [] {}, [] {}, "a", "b");  // what is missing is left out
    EXPECT_FALSE(alter.m_btnSure);
}

}  // namespace
