#pragma once
// Game::ProductView: the head-up display of production mode ("Idle"/"productView"): the balance, the
// settings button, the button that buys one more shelf slot and the shop button back to the bar, with the
// point picked drinks fly to. Its mediator is ProductMediator. The anchors have no behaviour.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_view.h"

namespace Game {

class ProductView : public Lum::GameView {
  public:
    ProductView();

    engine::Ref<engine::RectTransform> m_top;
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
    engine::Ref<engine::Button> m_btn_max;
    engine::Ref<engine::Image> m_img_max;
    engine::Ref<engine::Text> m_lbl_shop;
    engine::Ref<engine::Text> m_lbl_max_cost;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::Button> m_btn_shop;
    engine::Ref<engine::RectTransform> m_fly_point;
    engine::Ref<engine::RectTransform> m_tu_click;
    engine::Ref<engine::Text> m_lbl_tip;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<GameTutorialGroup> m_tutorials;
    engine::Ref<engine::RectTransform> m_tu_click_point;
    engine::Ref<engine::RectTransform> m_tu_click_pick;

    void Start() override;
};

}  // namespace Game
