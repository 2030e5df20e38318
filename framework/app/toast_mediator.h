#pragma once
// ToastMediator: fills the toast window from "ToasetNoti" (body: a Game::ToastAttr; other bodies are
// ignored) and closes it after its showTime. One timer handle serves every fill, so a second toast on the
// same window replaces the first one's closing time; removal cancels it.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_mediator.h"
#include "framework/app/toast_attr.h"
#include "framework/core/orv_timer.h"

class ToastView;

class ToastMediator : public Game::GameMediator {
  public:
    static inline const std::string NameMediator = "ToastMediator";

    explicit ToastMediator(engine::Ref<engine::SceneObject> window);

    Game::ToastAttr m_toastAtt;
    std::shared_ptr<ToastView> view;

    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(const std::string& notificationName, const std::any& body,
                            const std::string& notiType) override;
    void OnRemove() override;

    const Lum::OrvTimer::Handle& closeTimer() const { return m_closeTimer; }

  private:
    Lum::OrvTimer::Handle m_closeTimer;
};
