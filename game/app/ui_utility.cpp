#include "game/app/ui_utility.h"

#include "engine/core/time.h"
#include "framework/app/app_facade.h"
#include "framework/app/notification_constant.h"
#include "framework/app/toast_attr.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"

namespace Game {

void UIUtility::ShowToast(const std::string& text, float closeTime) {
    if (text.empty()) return;
    const float now = engine::Time().realtimeSinceStartup();
    if (now - m_Time < kToastGap) return;
    m_Time = now;
    const ToastAttr attr{text, closeTime};
    UIManager::Instance().ShowUI(
        UI::s_toastView,
        [attr](engine::SceneObject&) {
            AppFacade::Instance().SendNotification(NotificationConstant::TOAST_NOTI, attr);
        },
        {}, true);
}

}  // namespace Game
