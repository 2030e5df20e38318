/*
 * Builds the production-mode display in two steps. Construction creates the window from the bundle
 * and asset names in the view's record; Start then resolves a table of scene paths into the view's
 * fields and ties the view to ProductMediator. The fields are empty references until Start has
 * filled them, so code that uses them belongs after it.
 */
#include "game/app/views/product_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/product_mediator.h"
#include "game/app/views/view_elements.h"

namespace Game {

// The names come from s_productView, the same record ProductMediator exposes as s_view, so opening
// the view and loading its window rest on one entry. It is dereferenced here and must exist before
// a view is constructed.
ProductView::ProductView() {
    CreateWindow(GameViews::s_productView->assetBundle, GameViews::s_productView->assetName);
}

// Each path is written from the window's root with "/" between node names, so renaming or moving a
// node in the asset means changing its path and those of its descendants: moving btn_shop touches
// its own entry plus fly_point, tu_click and tu_click/lbl_tip. A new field stays empty until it
// gets an entry here.
void ProductView::Start() {
    FindElementsAndBind<ProductMediator>(*this, {
                                                    Element("top", m_top),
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
                                                    Element("bottomLeft/btn_max", m_btn_max),
                                                    Element("bottomLeft/btn_max/img_max", m_img_max),
                                                    Element("bottomLeft/btn_max/lbl_shop", m_lbl_shop),
                                                    Element("bottomLeft/btn_max/lbl_max_cost", m_lbl_max_cost),
                                                    Element("bottomRight", m_bottomRight),
                                                    Element("bottomRight/btn_shop", m_btn_shop),
                                                    Element("bottomRight/btn_shop/fly_point", m_fly_point),
                                                    Element("bottomRight/btn_shop/tu_click", m_tu_click),
                                                    Element("bottomRight/btn_shop/tu_click/lbl_tip", m_lbl_tip),
                                                    Element("center", m_center),
                                                    Element("tutorials", m_tutorials),
                                                    Element("tutorials/tu_click_point", m_tu_click_point),
                                                    Element("tutorials/tu_click_pick", m_tu_click_pick),
                                                });
}

}  // namespace Game
