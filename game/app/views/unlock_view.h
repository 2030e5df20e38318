#pragma once
// Game::UnlockView: one unlock notice as a pop-up ("Idle"/"unlockView"): the new drink's panel with its
// icon, or the extra shelf slot's panel, each with a button that closes it. Its mediator is UnlockMediator.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

namespace Game {

class UnlockView : public Lum::GameView {
  public:
    UnlockView();

    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<engine::Image> m_img_vipbg;
    engine::Ref<engine::Image> m_img_itembg;
    engine::Ref<engine::Image> m_img_item;
    engine::Ref<engine::Text> m_lbl_itemtip;
    engine::Ref<engine::Button> m_btn_accept;
    engine::Ref<engine::Text> m_lbl_accept;
    engine::Ref<engine::Image> m_img_maxbg;
    engine::Ref<engine::Image> m_img_iconbg;
    engine::Ref<engine::Image> m_img_max;
    engine::Ref<engine::Text> m_lbl_maxtip;
    engine::Ref<engine::Button> m_btn_clam;

    void Start() override;
};

}  // namespace Game
