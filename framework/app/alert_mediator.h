#pragma once
// AlertMediator: fills the alert window from "OfflineReconnect" (the network alert: one centred sure
// button that closes it) or "GameWin" (the win alert: its cancel and close buttons close it and open the
// login window; its sure button does nothing).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"
#include "framework/app/enum_alert_view_type.h"
#include "framework/app/game_mediator.h"

class AlertView;

class AlertMediator : public Game::GameMediator {
  public:
    static inline const std::string NameMediator = "AlertMediator";

    explicit AlertMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<AlertView> view;
    EnumAlertViewType m_EnumAlertViewType = EnumAlertViewType::KNone;

    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(const std::string& notificationName, const std::any& body,
                            const std::string& notiType) override;
    void BindUIEvent() override;
    void OnRemove() override;
    void ReFreshUIInfo();
    void BtnSureClick();
    void BtnCloseClick();

  private:
    struct Hook {
        engine::Ref<engine::Button> button;
        engine::CallbackToken token;
    };
    void HookButton(engine::Image* image, void (AlertMediator::*click)());
    // Taken off the buttons when the mediator goes, so a click never reaches a removed mediator.
    std::vector<Hook> m_hooks;
};
