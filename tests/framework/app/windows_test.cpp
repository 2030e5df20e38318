// The framework's toast, alert and update windows on their real templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/alert_mediator.h"
#include "framework/app/alert_view.h"
#include "framework/app/app_facade.h"
#include "framework/app/notification_constant.h"
#include "framework/app/toast_mediator.h"
#include "framework/app/toast_view.h"
#include "framework/app/ui.h"
#include "framework/app/update_view.h"
#include "framework/app/window_binding.h"
#include "ui_fixture.h"

namespace {

using Game::UIInfo;
using Record = std::shared_ptr<UIInfo>;

// Opens the framework's windows through the UI manager and follows them from opening to closing.
// ShowUI fills a window's static record with its object and view, a notification sent through the
// facade reaches the window's mediator, and the mediator changes the view's controls. A window
// therefore has to be open before its notification is sent. Closing clears the record's object,
// which the tests use as the sign that a window is gone. Further tests compare the templates'
// controls with a table of paths.
class WindowsTest : public UIFixture {
  protected:
    WindowsTest() {
        // Collects the names of notifications, so that a test can also show that one was not sent.
        Facade::SetObserver([this](const std::string& name) { sent.push_back(name); });
    }

    // Opens the toast window and fills it, as the game's toast shortcut does.
    void Toast(const std::string& text, float showTime) {
        const Game::ToastAttr attr{text, showTime};
        ui().ShowUI(
            UI::s_toastView,
            [attr](engine::SceneObject&) {
                // Sent from the callback of ShowUI, when the window exists and can take the text.
                // The attributes are captured by copy, so the callback doesn't depend on this
                // function's locals.
                Game::AppFacade::Instance().SendNotification(NotificationConstant::TOAST_NOTI, attr);
            },
            {}, true);
    }
    std::shared_ptr<ToastView> toastView() const {
        // Gives null when the record holds no view or one of another type, so callers that may
        // meet this check it first.
        return std::dynamic_pointer_cast<ToastView>(UI::s_toastView->view);
    }
    std::shared_ptr<AlertView> alertView() const {
        return std::dynamic_pointer_cast<AlertView>(UI::s_alertView->view);
    }
    std::shared_ptr<AlertMediator> alertMediator() const {
        return std::dynamic_pointer_cast<AlertMediator>(
            Game::AppFacade::Instance().RetrieveMediator(AlertMediator::NameMediator));
    }
    // Returns void because the ASSERT macros need that. A failed one leaves this helper only, and
    // the calling test goes on.
    static void Click(const engine::Ref<engine::Image>& image) {
        ASSERT_TRUE(image);
        auto* button = image->object().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->SimulateClick();
    }

    std::vector<std::string> sent;
};

TEST_F(WindowsTest, ToastShowsItsTextAndClosesAfterItsTime) {
    Toast("hello", 1.5f);
    ASSERT_TRUE(UI::s_toastView->uiObj);
    EXPECT_EQ(UI::s_toastView->uiObj->transform().parent(), Layer("HighLayer"));
    EXPECT_FALSE(UI::s_toastView->maskObj);
    ASSERT_TRUE(toastView()->m_tipText);
    EXPECT_EQ(toastView()->m_tipText->text(), "hello");
    Step(74, 0.02);  // 1.48 s
    EXPECT_TRUE(UI::s_toastView->uiObj);
    // These two steps bring the time to 1.52 s, just past the 1.5 s asked for.
    Step(2, 0.02);
    EXPECT_FALSE(UI::s_toastView->uiObj);
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator(ToastMediator::NameMediator));
    EXPECT_TRUE(ui().StackUI().empty());
}

TEST_F(WindowsTest, ASecondToastOnTheOpenWindowTakesOverItsClosingTime) {
    Toast("first", 3.0f);
    // A Ref to the window object itself. It tells whether the second toast reuses this window, and
    // turns false when the window is destroyed.
    const engine::Ref<engine::SceneObject> window = UI::s_toastView->uiObj;
    Step(100, 0.02);  // 2 s
    // Sent at 2 s, so closing moves from 3 s to 2 + 3 = 5 s. The checks at 3.5 s and 5.1 s lie on
    // either side of the new time and past the old one.
    Toast("second", 3.0f);
    EXPECT_EQ(UI::s_toastView->uiObj, window);  // the cached window
    EXPECT_EQ(toastView()->m_tipText->text(), "second");
    Step(75, 0.02);  // 3.5 s: the first toast's time is over, the second one's is not
    EXPECT_TRUE(window);
    Step(80, 0.02);  // 5.1 s
    EXPECT_FALSE(window);
}

TEST_F(WindowsTest, ToastIgnoresABodyOfAnotherTypeAndItsRemovalCancelsTheTimer) {
    Toast("kept", 2.0f);
    auto mediator = std::dynamic_pointer_cast<ToastMediator>(
        Game::AppFacade::Instance().RetrieveMediator(ToastMediator::NameMediator));
    ASSERT_NE(mediator, nullptr);
    // Noted before the wrong body is sent. An unchanged due time shows that the message didn't
    // restart the timer, besides leaving the text and the stored attributes alone.
    const float due = mediator->closeTimer().TimeOfNextIteration();
    Game::AppFacade::Instance().SendNotification(NotificationConstant::TOAST_NOTI,
                                                 std::string("not a toast"));
    EXPECT_EQ(toastView()->m_tipText->text(), "kept");
    EXPECT_EQ(mediator->m_toastAtt.text, "kept");
    EXPECT_EQ(mediator->closeTimer().TimeOfNextIteration(), due);

    ASSERT_TRUE(mediator->closeTimer().Active());
    // The local pointer keeps the mediator alive after the window closes. The timer must therefore
    // be stopped by the removal itself, not by the mediator's destruction.
    ui().OnWindowClose(UI::s_toastView);
    EXPECT_FALSE(mediator->closeTimer().Active());
    Toast("next", 5.0f);  // a fresh window: the old timer must not close it
    // 3 s is past the first toast's 2 s and short of the new one's 5 s, so a timer left over from
    // the first would show here.
    Step(150, 0.02);
    EXPECT_TRUE(UI::s_toastView->uiObj);
}

// A stack window below the alerts, counting its focus.
class BelowMediator : public Game::GameMediator {
  public:
    // The base class takes the window wrapped in std::any.
    explicit BelowMediator(engine::Ref<engine::SceneObject> window)
        : GameMediator("BelowMediator", std::any(std::move(window))) {}
    void WinFocus() override { ++focus; }
    // Static, so the count can be read without getting hold of the mediator. It outlives a test,
    // so AlertTest sets it back to 0.
    static inline int focus = 0;
};
class BelowView : public Lum::GameView {
  public:
    // Builds its window object in code instead of loading a template, and sets the binder and the
    // object itself. Start needs `gameObject`, which it hands to the mediator.
    BelowView() {
        engine::SceneObject& obj = engine::World::Current().CreateObject("below");
        obj.AddComponent<engine::RectTransform>();
        vb = &Lum::ViewBinder::Create(obj);
        gameObject = obj;
    }
    void Start() override { Lum::BindWindowMediator(*this, std::make_shared<BelowMediator>(gameObject)); }
};

// Opens a plain stack window first and the alert on top of it, so closing the alert has a window
// to give the focus back to.
class AlertTest : public WindowsTest {
  protected:
    AlertTest() {
        // The record below names its view class by this string, so the type must be registered
        // before the window is shown.
        engine::TypeRegistry::Global().Class<BelowView>("Game.BelowView").Base<Lum::GameView>();
        BelowMediator::focus = 0;
        below =
            std::make_shared<UIInfo>("below", "below", Game::ViewClass::Of("Game.BelowView"), UI::s_popWin);
        ui().ShowUI(below);
        ui().ShowUI(UI::s_alertView);
    }
    // Kept because the tests compare the stack with this very record once the alert is closed.
    Record below;
};

TEST_F(AlertTest, NetworkAlertShowsOnlyTheCentredSureButtonWhichClosesIt) {
    ASSERT_TRUE(UI::s_alertView->uiObj);
    ASSERT_TRUE(UI::s_alertView->maskObj);
    EXPECT_EQ(UI::s_alertView->maskObj->name(), "AlertViewMask");
    auto view = alertView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(alertMediator(), nullptr);
    EXPECT_EQ(alertMediator()->m_EnumAlertViewType, EnumAlertViewType::KNone);
    // Read before the notification, which may move the button sideways to x = 0 but has to leave
    // its height alone.
    const float sureY = view->m_btnSure->rectTransform()->anchoredPosition().y;

    Game::AppFacade::Instance().SendNotification(NotificationConstant::OFFLINE_RECONNECT);
    EXPECT_EQ(alertMediator()->m_EnumAlertViewType, EnumAlertViewType::KOfflineReconnect);
    EXPECT_EQ(view->m_txtTitle->text(), "网 络");
    EXPECT_EQ(view->m_txtContent->text(), "<color=red><size=30>网络迷路了噢！</size></color>");
    EXPECT_FALSE(view->m_btnCancel->object().activeSelf());
    EXPECT_FALSE(view->m_btnClose->enabled());
    EXPECT_EQ(view->m_btnSure->rectTransform()->anchoredPosition(), engine::Vector2(0, sureY));

    Click(view->m_btnClose);  // only the win alert reacts
    EXPECT_TRUE(UI::s_alertView->uiObj);
    // Opening the windows may already have raised the counter, so the test compares the difference
    // and not a fixed number.
    const int focusBefore = BelowMediator::focus;
    Click(view->m_btnSure);
    EXPECT_FALSE(UI::s_alertView->uiObj);
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator(AlertMediator::NameMediator));
    EXPECT_EQ(BelowMediator::focus, focusBefore + 1);  // the window below is shown again
    EXPECT_EQ(ui().StackUI(), std::vector<Record>{below});
}

TEST_F(AlertTest, WinAlertClosesOnCancelOrCloseAndAsksForTheLoginWindow) {
    // Both buttons must do the same for the win alert, so one body runs for the two of them.
    for (const char* button : {"cancel", "close"}) {
        SCOPED_TRACE(button);
        // The first pass ends with the alert closed, so the second one has to open it again.
        if (!UI::s_alertView->uiObj) ui().ShowUI(UI::s_alertView);
        auto view = alertView();
        ASSERT_NE(view, nullptr);
        Game::AppFacade::Instance().SendNotification(NotificationConstant::GAME_WIN);
        EXPECT_EQ(view->m_txtTitle->text(), "胜 利");
        EXPECT_EQ(view->m_txtContent->text(), "<color=red><size=30>你赢了(＾－＾)V</size></color>");
        EXPECT_EQ(view->m_sureText->text(), "敬请期待");
        EXPECT_EQ(view->m_cancelText->text(), "返回登录");
        EXPECT_TRUE(view->m_btnCancel->object().activeSelf());

        // The sure button closes the network alert but not this one: the outcome of a click
        // depends on the alert type the last notification set.
        Click(view->m_btnSure);  // does nothing for the win alert
        EXPECT_TRUE(UI::s_alertView->uiObj);
        const int focusBefore = BelowMediator::focus;
        Click(std::string(button) == "cancel" ? view->m_btnCancel : view->m_btnClose);
        EXPECT_FALSE(UI::s_alertView->uiObj);
        EXPECT_EQ(BelowMediator::focus, focusBefore + 1);
        // The login window record is empty here: refused, so nothing is sent.
        EXPECT_TRUE(Logged("ShowUI: no window record"));
        EXPECT_EQ(std::count(sent.begin(), sent.end(), NotificationConstant::STOP_SOCKET_RECONNECT), 0);
        EXPECT_EQ(ui().StackUI(), std::vector<Record>{below});
    }
}

// Every control of the three window templates, by path and kind.
struct ControlCase {
    const char* bundle;
    const char* asset;
    // Path from the template's root down to the control, with slashes between the levels.
    const char* path;
    std::function<bool(const engine::SceneObject&)> kind;
    // Whether a Button must sit on the control too. False is checked as well, so a stray Button on
    // a plain image or text fails.
    bool button;
};

// A named function for each component type, so that the table can hold the check as an ordinary
// value.
template <class T>
bool Has(const engine::SceneObject& obj) {
    return obj.GetComponent<T>() != nullptr;
}

TEST_F(WindowsTest, EveryControlPathOfTheWindowTemplatesHasItsKind) {
    const auto image = Has<engine::Image>;
    const auto text = Has<engine::Text>;
    const auto rect = Has<engine::RectTransform>;
    const auto row = Has<engine::HorizontalLayoutGroup>;
    const ControlCase cases[] = {
        {"Toast", "ToastView", "bgImg", image, false},
        {"Toast", "ToastView", "bgImg/tipText", text, false},
        {"Alert", "alertView", "alpha", image, false},
        {"Alert", "alertView", "imgBg", image, false},
        {"Alert", "alertView", "btnClose", image, true},
        {"Alert", "alertView", "goBg", rect, false},
        {"Alert", "alertView", "goBg/horizontal", row, false},
        {"Alert", "alertView", "goBg/horizontal/btnSure", image, true},
        {"Alert", "alertView", "goBg/horizontal/btnSure/sureText", text, false},
        {"Alert", "alertView", "goBg/horizontal/btnCancel", image, true},
        {"Alert", "alertView", "goBg/horizontal/btnCancel/cancelText", text, false},
        {"Alert", "alertView", "goBg/txtTitle", text, false},
        {"Alert", "alertView", "goBg/txtContent", text, false},
        {"Update", "updateView", "bg", image, false},
        {"Update", "updateView", "top", rect, false},
        {"Update", "updateView", "bottom", rect, false},
        {"Update", "updateView", "left", rect, false},
        {"Update", "updateView", "right", rect, false},
        {"Update", "updateView", "topLeft", rect, false},
        {"Update", "updateView", "topRight", rect, false},
        {"Update", "updateView", "bottomLeft", rect, false},
        {"Update", "updateView", "bottomRight", rect, false},
        {"Update", "updateView", "center", rect, false},
        {"Update", "updateView", "center/img_fr", image, false},
        {"Update", "updateView", "center/img_fr/img_fr_light", image, false},
        {"Update", "updateView", "center/img_fr/img_loading", image, false},
        {"Update", "updateView", "center/img_fr/txt_jd", text, false},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(std::string(c.asset) + ": " + c.path);
        auto handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>(c.bundle, c.asset);
        // A missing template or control ends the whole test, since nothing after it could be
        // checked. A wrong kind, button or layer is noted and the table goes on.
        ASSERT_TRUE(handle);
        // Looks at the loaded template itself; no window is opened and no copy is made.
        auto prototype = engine::RefCast<engine::SceneObject>(handle->asset());
        ASSERT_TRUE(prototype);
        const engine::Transform* control = prototype->transform().Find(c.path);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(c.kind(control->object()));
        EXPECT_EQ(Has<engine::Button>(control->object()), c.button);
        EXPECT_EQ(control->object().layer(), engine::Layers::Number("UI"));
    }
}

TEST_F(WindowsTest, UpdateViewFindsItsFourteenControls) {
    ui().ShowUI(UI::s_updateInfo);
    auto view = std::dynamic_pointer_cast<UpdateView>(UI::s_updateInfo->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(UI::s_updateInfo->uiObj->transform().parent(), Layer("MidLayer"));
    const bool found[] = {
        bool(view->m_bg),          bool(view->m_top),     bool(view->m_bottom),   bool(view->m_left),
        bool(view->m_right),       bool(view->m_topLeft), bool(view->m_topRight), bool(view->m_bottomLeft),
        bool(view->m_bottomRight), bool(view->m_center),  bool(view->m_img_fr),   bool(view->m_img_fr_light),
        bool(view->m_img_loading), bool(view->m_txt_jd),
    };
    // Prints the index on failure, which leads back to the control by its place in the array
    // above.
    for (std::size_t i = 0; i < std::size(found); ++i) EXPECT_TRUE(found[i]) << i;
    // Also checks the log, so a failed search for a control that isn't in the array would show up
    // too.
    EXPECT_FALSE(Logged("can't not find"));
    ui().OnWindowClose(UI::s_updateInfo);
    EXPECT_FALSE(UI::s_updateInfo->uiObj);
}

}  // namespace
