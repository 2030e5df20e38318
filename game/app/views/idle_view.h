#pragma once
// Game::IdleView: the bar's head-up display ("Idle"/"idleView"): the balance, the bar level with its
// experience bar, the settings button, the button into production mode and the coin burst template. Its
// mediator is IdleMediator. The anchor rectangles are found and kept but have no behaviour.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_view.h"
#include "framework/app/ui_currency_collect.h"

namespace Game {

class IdleView : public Lum::GameView {
  public:
    IdleView();

    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::Image> m_level_pb;
    engine::Ref<engine::Image> m_img_progress;
    engine::Ref<engine::Text> m_lbl_progress;
    engine::Ref<engine::Image> m_img_curr_levelbg;
    engine::Ref<engine::Text> m_lbl_curr_level;
    engine::Ref<engine::Image> m_img_next_levelbg;
    engine::Ref<engine::Text> m_lbl_next_level;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::Button> m_btn_set;
    engine::Ref<engine::Image> m_img_set;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::Image> m_gold_bg;
    engine::Ref<engine::Image> m_img_box;
    engine::Ref<engine::Text> m_lbl_gold;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::Button> m_btn_product;
    engine::Ref<engine::Image> m_lbl_product;
    engine::Ref<engine::Image> m_img_arrow;
    engine::Ref<engine::RectTransform> m_tu_click;
    engine::Ref<engine::Text> m_lbl_tip;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<UICurrencyCollect> m_fly_currency;
    engine::Ref<GameTutorialGroup> m_tutorials;
    engine::Ref<engine::RectTransform> m_tu_click_dressing;
    engine::Ref<engine::RectTransform> m_tu_click_waiter;
    engine::Ref<engine::RectTransform> m_tu_click_vip;

    void Start() override;
};

}  // namespace Game
