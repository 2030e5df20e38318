/*
 * Builds the notice window from the bundle and asset named in its view record, then ties the
 * window's elements to the view's fields and creates the mediator. The record is the one
 * UnlockMediator opens and closes. Construction comes first, because the element search in Start
 * needs the created window.
 */
#include "game/app/views/unlock_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/unlock_mediator.h"
#include "game/app/views/view_elements.h"

namespace Game {

UnlockView::UnlockView() {
    CreateWindow(GameViews::s_unlockView->assetBundle, GameViews::s_unlockView->assetName);
}

void UnlockView::Start() {
    // Paths run from the window's root, so renaming or moving a node in the asset means changing
    // its path here, along with the paths of the nodes below it. Each Element keeps a reference to
    // its field, which works because the fields are members of this view. btn_accept sits under
    // img_vipbg and btn_clam under img_maxbg, so hiding a panel also hides its button.
    FindElementsAndBind<UnlockMediator>(*this, {
                                                   Element("top", m_top),
                                                   Element("bottom", m_bottom),
                                                   Element("left", m_left),
                                                   Element("right", m_right),
                                                   Element("topLeft", m_topLeft),
                                                   Element("topRight", m_topRight),
                                                   Element("bottomLeft", m_bottomLeft),
                                                   Element("bottomRight", m_bottomRight),
                                                   Element("center", m_center),
                                                   Element("center/img_vipbg", m_img_vipbg),
                                                   Element("center/img_vipbg/img_itembg", m_img_itembg),
                                                   Element("center/img_vipbg/img_itembg/img_item", m_img_item),
                                                   Element("center/img_vipbg/img_itembg/lbl_itemtip",
                                                           m_lbl_itemtip),
                                                   Element("center/img_vipbg/btn_accept", m_btn_accept),
                                                   Element("center/img_vipbg/btn_accept/lbl_accept", m_lbl_accept),
                                                   Element("center/img_maxbg", m_img_maxbg),
                                                   Element("center/img_maxbg/img_iconbg", m_img_iconbg),
                                                   Element("center/img_maxbg/img_iconbg/img_max", m_img_max),
                                                   Element("center/img_maxbg/img_iconbg/lbl_maxtip", m_lbl_maxtip),
                                                   Element("center/img_maxbg/btn_clam", m_btn_clam),
                                               });
}

}  // namespace Game
