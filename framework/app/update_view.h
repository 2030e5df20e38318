#pragma once
// UpdateView: the update window ("Update"/"updateView"): a background, eight edge and corner frames and a
// centred progress bar with its percentage. Its Start finds the controls and binds an UpdateMediator.
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

class UpdateView : public Lum::GameView {
  public:
    static inline const std::string AB_NAME = "Update";
    static inline const std::string VIEW_NAME = "updateView";

    // Creates the window.
    UpdateView();

    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<engine::Image> m_img_fr;
    engine::Ref<engine::Image> m_img_fr_light;
    engine::Ref<engine::Image> m_img_loading;
    engine::Ref<engine::Text> m_txt_jd;

    void Start() override;

  private:
    void UIFinder();
};
