/*
 * Creates the win window from its view record, then in Start looks up the window's nodes by path
 * and ties the view to ResultMediator. Two of the fields matter to the mediator: m_img_photo
 * receives the texture and m_btn_next the click handler.
 */
#include "game/app/views/result_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/result_mediator.h"
#include "game/app/views/view_elements.h"

namespace Game {

ResultView::ResultView() {
    CreateWindow(GameViews::s_resultView->assetBundle, GameViews::s_resultView->assetName);
}

// The lookup has to come before the mediator's setup, which reads these fields: without
// m_img_photo the photo step is skipped. The photo's path runs through its frame,
// center/img_photo_bg/img_photo, so moving the frame in the asset changes two entries.
void ResultView::Start() {
    FindElementsAndBind<ResultMediator>(*this, {
                                                   Element("top", m_top),
                                                   Element("bottom", m_bottom),
                                                   Element("left", m_left),
                                                   Element("right", m_right),
                                                   Element("topLeft", m_topLeft),
                                                   Element("topRight", m_topRight),
                                                   Element("bottomLeft", m_bottomLeft),
                                                   Element("bottomRight", m_bottomRight),
                                                   Element("center", m_center),
                                                   Element("center/img_bg", m_img_bg),
                                                   Element("center/img_win", m_img_win),
                                                   Element("center/img_photo_bg", m_img_photo_bg),
                                                   Element("center/img_photo_bg/img_photo", m_img_photo),
                                                   Element("center/btn_next", m_btn_next),
                                                   Element("center/btn_next/img_next", m_img_next),
                                               });
}

}  // namespace Game
