/*
 * Creates the loading window from its record and ties the objects inside it to the view's fields,
 * then leaves all movement to LoadingMediator, which is bound in Start.
 */
#include "game/app/views/loading_view.h"

#include "game/app/views/game_views.h"
#include "game/app/views/loading_mediator.h"
#include "game/app/views/view_elements.h"

namespace Game {

LoadingView::LoadingView() {
    CreateWindow(GameViews::s_loadingView->assetBundle, GameViews::s_loadingView->assetName);
}

void LoadingView::Start() {
    // Paths follow the window's hierarchy and must change with the asset. Of these fields the
    // mediator uses m_img_fr, the image whose fill shows the progress. It checks that field before
    // each use, so without the image the bar stays still while the timed stages and the closing
    // still run.
    FindElementsAndBind<LoadingMediator>(*this, {
                                                    Element("bg", m_bg),
                                                    Element("bg/image", m_image),
                                                    Element("center", m_center),
                                                    Element("center/img_logo", m_img_logo),
                                                    Element("bottom", m_bottom),
                                                    Element("bottom/img_bg", m_img_bg),
                                                    Element("bottom/img_bg/img_fr", m_img_fr),
                                                    Element("bottom/img_bg/img_load", m_img_load),
                                                    Element("top", m_top),
                                                    Element("left", m_left),
                                                    Element("right", m_right),
                                                    Element("topRight", m_topRight),
                                                    Element("bottomLeft", m_bottomLeft),
                                                    Element("bottomRight", m_bottomRight),
                                                    Element("topLeft", m_topLeft),
                                                });
}

}  // namespace Game
