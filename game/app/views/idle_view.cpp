/*
 * Connects the idle window's elements to the members of the view and pairs the view with its
 * mediator. The constructor asks for the window named by the shared record, and Start later hands
 * the table of paths to FindElementsAndBind together with the type IdleMediator. The view decides
 * nothing itself: the mediator reads the members filled here and writes the labels, the fill and
 * the visibility.
 */
#include "game/app/views/idle_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/idle_mediator.h"
#include "game/app/views/view_elements.h"

namespace Game {

// Bundle and asset come from the record that ShowUI and CloseUI are also given, so a renamed asset
// is changed in GameViews alone.
IdleView::IdleView() { CreateWindow(GameViews::s_idleView->assetBundle, GameViews::s_idleView->assetName); }

void IdleView::Start() {
    // Each entry ties a path in the window, with parent names joined by "/", to the member for
    // that element, so renaming or moving an object in the asset means changing its path and those
    // of its children here. "center/fly_currency" is also spelled out in the mediator as
    // kFlyCurrencyPath, which serves only its error messages. A prefix does not settle the type:
    // m_lbl_product is declared as an Image, not a Text.
    FindElementsAndBind<IdleMediator>(*this, {
                                                 Element("top", m_top),
                                                 Element("top/level_pb", m_level_pb),
                                                 Element("top/level_pb/img_progress", m_img_progress),
                                                 Element("top/level_pb/lbl_progress", m_lbl_progress),
                                                 Element("top/level_pb/img_curr_levelbg", m_img_curr_levelbg),
                                                 Element("top/level_pb/img_curr_levelbg/lbl_curr_level",
                                                         m_lbl_curr_level),
                                                 Element("top/level_pb/img_next_levelbg", m_img_next_levelbg),
                                                 Element("top/level_pb/img_next_levelbg/lbl_next_level",
                                                         m_lbl_next_level),
                                                 Element("bottom", m_bottom),
                                                 Element("left", m_left),
                                                 Element("right", m_right),
                                                 Element("topLeft", m_topLeft),
                                                 Element("topLeft/btn_set", m_btn_set),
                                                 Element("topLeft/btn_set/img_set", m_img_set),
                                                 Element("topRight", m_topRight),
                                                 Element("topRight/gold_bg", m_gold_bg),
                                                 Element("topRight/gold_bg/img_box", m_img_box),
                                                 Element("topRight/gold_bg/lbl_gold", m_lbl_gold),
                                                 Element("bottomLeft", m_bottomLeft),
                                                 Element("bottomLeft/btn_product", m_btn_product),
                                                 Element("bottomLeft/btn_product/lbl_product", m_lbl_product),
                                                 Element("bottomLeft/btn_product/img_arrow", m_img_arrow),
                                                 Element("bottomLeft/btn_product/tu_click", m_tu_click),
                                                 Element("bottomLeft/btn_product/tu_click/lbl_tip", m_lbl_tip),
                                                 Element("bottomRight", m_bottomRight),
                                                 Element("center", m_center),
                                                 Element("center/fly_currency", m_fly_currency),
                                                 Element("tutorials", m_tutorials),
                                                 Element("tutorials/tu_click_dressing", m_tu_click_dressing),
                                                 Element("tutorials/tu_click_waiter", m_tu_click_waiter),
                                                 Element("tutorials/tu_click_vip", m_tu_click_vip),
                                             });
}

}  // namespace Game
