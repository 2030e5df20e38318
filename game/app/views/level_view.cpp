/*
 * Creates the level window from its record and ties the objects inside it to the view's fields.
 * Start hands the finished table to FindElementsAndBind together with LevelMediator, which then
 * works through those fields and never looks up a path itself.
 */
#include "game/app/views/level_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/level_mediator.h"
#include "game/app/views/view_elements.h"

namespace Game {

LevelView::LevelView() {
    // The record is dereferenced unchecked, so s_levelView must be filled before a view is
    // constructed.
    CreateWindow(GameViews::s_levelView->assetBundle, GameViews::s_levelView->assetName);
}

void LevelView::Start() {
    // Each path names an object by its place in the window's hierarchy, and the field's declared
    // type says what is expected there, for example a ScrollList at "top/step_list". Moving or
    // renaming an object in the window asset needs the same change here. "win_point" has no parent
    // in its path, so the copies PlayWinEffect makes beside it land directly under the window.
    FindElementsAndBind<LevelMediator>(
        *this, {
                   Element("topleft", m_topleft),
                   Element("topleft/btn_set", m_btn_set),
                   Element("topleft/btn_set/img_set", m_img_set),
                   Element("topright", m_topright),
                   Element("topright/gold_bg", m_gold_bg),
                   Element("topright/gold_bg/img_box", m_img_box),
                   Element("topright/gold_bg/lbl_gold", m_lbl_gold),
                   Element("left", m_left),
                   Element("top", m_top),
                   Element("top/level", m_level),
                   Element("top/level/img_level", m_img_level),
                   Element("top/level/lbl_level", m_lbl_level),
                   Element("top/step_list", m_step_list),
                   Element("top/step_list/v_scroll_view", m_v_scroll_view),
                   Element("top/step_list/v_scroll_view/c_scroll_view", m_c_scroll_view),
                   Element("top/level_pb", m_level_pb),
                   Element("top/level_pb/pb_yellow", m_pb_yellow),
                   Element("top/level_pb/img_girl", m_img_girl),
                   Element("top/level_pb/lbl_step", m_lbl_step),
                   Element("center", m_center),
                   Element("bottom", m_bottom),
                   Element("bottom/btn_finish", m_btn_finish),
                   Element("bottom/pl_select_item", m_pl_select_item),
                   Element("bottom/pl_select_item/img_bg_item", m_img_bg_item),
                   Element("bottom/pl_select_item/choose_select_item", m_choose_select_item),
                   Element("right", m_right),
                   Element("bottomleft", m_bottomleft),
                   Element("bottomright", m_bottomright),
                   Element("win_point", m_win_point),
               });
}

}  // namespace Game
