#pragma once
// Game::ResultView: the win window of a level ("Result"/"resultView"): background, win banner, a photo
// frame showing the texture handed to the view as its data, and the "next" button. Its mediator is
// ResultMediator.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

namespace Game {

class ResultView : public Lum::GameView {
  public:
    ResultView();

    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<engine::Image> m_img_bg;
    engine::Ref<engine::Image> m_img_win;
    engine::Ref<engine::Image> m_img_photo_bg;
    engine::Ref<engine::RawImage> m_img_photo;
    engine::Ref<engine::Button> m_btn_next;
    engine::Ref<engine::Image> m_img_next;

    void Start() override;
};

}  // namespace Game
