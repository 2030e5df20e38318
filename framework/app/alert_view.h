#pragma once
// AlertView: the alert dialog ("Alert"/"alertView"): a title, a content text, a sure and a cancel button
// in a horizontal row, and a close button. Its mediator fills it from "OfflineReconnect" or "GameWin".
#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

class AlertView : public Lum::GameView {
  public:
    static inline const std::string AB_NAME = "Alert";
    static inline const std::string VIEW_NAME = "alertView";

    // Creates the window.
    AlertView();

    engine::Ref<engine::Image> m_alpha;
    // Its hit area is the image's rectangle.
    engine::Ref<engine::Image> m_imgBg;
    engine::Ref<engine::Image> m_btnClose;
    engine::Ref<engine::RectTransform> m_goBg;
    engine::Ref<engine::HorizontalLayoutGroup> m_horizontal;
    engine::Ref<engine::Image> m_btnSure;
    engine::Ref<engine::Text> m_sureText;
    engine::Ref<engine::Image> m_btnCancel;
    engine::Ref<engine::Text> m_cancelText;
    engine::Ref<engine::Text> m_txtTitle;
    engine::Ref<engine::Text> m_txtContent;

    // Finds the controls and binds a new AlertMediator.
    void Start() override;

  private:
    void UIFinder();
};
