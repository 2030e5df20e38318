#pragma once
// Game::LoadingView: the loading window ("Loading"/"loadingView"): a background, the logo with its authored
// animation and a progress bar. Its mediator is LoadingMediator.
#include "engine/animation/animation.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

namespace Game {

class LoadingView : public Lum::GameView {
  public:
    LoadingView();

    engine::Ref<engine::RectTransform> m_bg;
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Animator> m_center;
    engine::Ref<engine::Image> m_img_logo;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::Image> m_img_bg;
    engine::Ref<engine::Image> m_img_fr;
    engine::Ref<engine::Text> m_img_load;
    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_topLeft;

    void Start() override;
};

}  // namespace Game
