/*
 * Turns a toast notification into window text plus a timed close. The view supplies the text
 * control, and the close goes through the UI manager.
 */
#include "framework/app/toast_mediator.h"

#include "framework/app/notification_constant.h"
#include "framework/app/toast_view.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"

ToastMediator::ToastMediator(engine::Ref<engine::SceneObject> window)
    : GameMediator(NameMediator, std::any(std::move(window))) {}

std::vector<std::string> ToastMediator::ListNotificationInterests() {
    return {NotificationConstant::TOAST_NOTI};
}

void ToastMediator::HandleNotification(const std::string& notificationName, const std::any& body,
                                       const std::string& notiType) {
    (void)notiType;
    if (notificationName != NotificationConstant::TOAST_NOTI) return;
    // The pointer form of any_cast gives null for a body of another type instead of throwing.
    const auto* attr = std::any_cast<Game::ToastAttr>(&body);
    if (attr == nullptr) return;
    m_toastAtt = *attr;
    if (view && view->m_tipText) view->m_tipText->SetText(m_toastAtt.text);
    Lum::OrvTimer::In(
        m_toastAtt.showTime,
        [] {
            // The callback captures nothing, so it needs neither this mediator nor its view to be
            // alive; it closes by record.
            if (Game::UIManager::HasInstance()) Game::UIManager::Instance().OnWindowClose(UI::s_toastView);
        },
        &m_closeTimer);
}

void ToastMediator::OnRemove() {
    GameMediator::OnRemove();
    m_closeTimer.Cancel();
}
