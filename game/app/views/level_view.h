#pragma once
// Game::LevelView: the head-up display of a level scene ("Level"/"levelView"): balance, level badge, step
// list, progress bar, finish button, the item selection panel and the win effect's template. Its mediator
// is LevelMediator. Nothing in the bar opens it; a level scene that wants it opens it by record.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

namespace Game {

class LevelView : public Lum::GameView {
  public:
    LevelView();

    engine::Ref<engine::RectTransform> m_topleft;
    engine::Ref<engine::Button> m_btn_set;
    engine::Ref<engine::Image> m_img_set;
    engine::Ref<engine::RectTransform> m_topright;
    engine::Ref<engine::Image> m_gold_bg;
    engine::Ref<engine::Image> m_img_box;
    engine::Ref<engine::Text> m_lbl_gold;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::Image> m_level;
    engine::Ref<engine::Image> m_img_level;
    engine::Ref<engine::Text> m_lbl_level;
    engine::Ref<engine::ScrollList> m_step_list;
    engine::Ref<engine::Image> m_v_scroll_view;
    engine::Ref<engine::RectTransform> m_c_scroll_view;
    engine::Ref<engine::Image> m_level_pb;
    engine::Ref<engine::Image> m_pb_yellow;
    engine::Ref<engine::Image> m_img_girl;
    engine::Ref<engine::Text> m_lbl_step;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::Button> m_btn_finish;
    engine::Ref<engine::Image> m_pl_select_item;
    engine::Ref<engine::Image> m_img_bg_item;
    engine::Ref<engine::ScrollList> m_choose_select_item;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_bottomleft;
    engine::Ref<engine::RectTransform> m_bottomright;
    engine::Ref<engine::RectTransform> m_win_point;

    void Start() override;
};

}  // namespace Game
