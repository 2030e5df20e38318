/*
 * Drives one alert window that serves two cases, a lost connection and a won game. A notification
 * sets m_EnumAlertViewType, ReFreshUIInfo fills the window from it, and the click handlers read
 * the same field to decide whether a press does anything. BindUIEvent records its listeners in
 * m_hooks, and OnRemove has to detach them because each one holds a raw pointer to this mediator.
 */
#include "framework/app/alert_mediator.h"

#include "framework/app/alert_view.h"
#include "framework/app/app_facade.h"
#include "framework/app/notification_constant.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"

AlertMediator::AlertMediator(engine::Ref<engine::SceneObject> window)
    : GameMediator(NameMediator, std::any(std::move(window))) {}

std::vector<std::string> AlertMediator::ListNotificationInterests() {
    return {NotificationConstant::OFFLINE_RECONNECT, NotificationConstant::GAME_WIN};
}

// A new alert kind needs its name both here and in ListNotificationInterests. An unmatched name
// keeps the current kind and just refreshes the window.
void AlertMediator::HandleNotification(const std::string& notificationName, const std::any& body,
                                       const std::string& notiType) {
    (void)body, (void)notiType;
    if (notificationName == NotificationConstant::OFFLINE_RECONNECT)
        m_EnumAlertViewType = EnumAlertViewType::KOfflineReconnect;
    else if (notificationName == NotificationConstant::GAME_WIN)
        m_EnumAlertViewType = EnumAlertViewType::KWin;
    ReFreshUIInfo();
}

// An image that is null or has no Button on its object is skipped without a hook. Otherwise the
// token is kept beside the button, since removal needs both.
void AlertMediator::HookButton(engine::Image* image, void (AlertMediator::*click)()) {
    if (image == nullptr) return;
    auto* button = image->object().GetComponent<engine::Button>();
    if (button == nullptr) return;
    m_hooks.push_back({button, button->onClick.Add([this, click] { (this->*click)(); })});
}

void AlertMediator::BindUIEvent() {
    if (!view) return;
    HookButton(view->m_btnSure.Get(), &AlertMediator::BtnSureClick);
    HookButton(view->m_btnClose.Get(), &AlertMediator::BtnCloseClick);
    HookButton(view->m_btnCancel.Get(), &AlertMediator::BtnCloseClick);
}

void AlertMediator::OnRemove() {
    GameMediator::OnRemove();
    // The button is tested first because it may already be gone by now.
    for (const Hook& hook : m_hooks)
        if (hook.button) hook.button->onClick.Remove(hook.token);
    m_hooks.clear();
}

namespace {

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void AlertMediator::ReFreshUIInfo() {
    if (!view) return;
    switch (m_EnumAlertViewType) {
        case EnumAlertViewType::KWin:
            SetText(view->m_txtTitle, "胜 利");
            SetText(view->m_txtContent, "<color=red><size=30>你赢了(＾－＾)V</size></color>");
            SetText(view->m_sureText, "敬请期待");
            SetText(view->m_cancelText, "返回登录");
            break;
        case EnumAlertViewType::KOfflineReconnect: {
            SetText(view->m_txtTitle, "网 络");
            SetText(view->m_txtContent, "<color=red><size=30>网络迷路了噢！</size></color>");
            if (view->m_btnCancel) view->m_btnCancel->object().SetActive(false);
            // Only the image component is disabled, so the object stays active, but the raycast
            // skips graphics that are not enabled.
            if (view->m_btnClose) view->m_btnClose->SetEnabled(false);
            // Only x is reset, so a button at (-120, -80) moves to (0, -80).
            if (view->m_btnSure)
                if (auto* rect = view->m_btnSure->rectTransform())
                    rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
            break;
        }
        case EnumAlertViewType::KNone:
            break;
    }
}

// On a win this button does nothing; for the other kinds it closes the window.
void AlertMediator::BtnSureClick() {
    if (m_EnumAlertViewType == EnumAlertViewType::KWin) return;
    Game::UIManager::Instance().OnWindowClose(UI::s_alertView);
}

void AlertMediator::BtnCloseClick() {
    if (m_EnumAlertViewType != EnumAlertViewType::KWin) return;
    // Closing removes this mediator; nothing of it is read afterwards.
    Game::UIManager& ui = Game::UIManager::Instance();
    ui.OnWindowClose(UI::s_alertView);
    ui.ShowUI(
        UI::s_loginView,
        [](engine::SceneObject&) {
            // The callback captures nothing, so it can still run after this mediator is gone.
            Game::AppFacade::Instance().SendNotification(NotificationConstant::STOP_SOCKET_RECONNECT);
        },
        {}, true);
}
