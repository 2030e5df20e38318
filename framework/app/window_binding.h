#pragma once
// Lum::BindWindowMediator: the last step of a window view's Start. Registers the mediator (whose view
// component is the window object) with the application facade, then routes the window binder's callbacks
// to it: the frame callbacks only when the mediator asks for them (IsOpenUpdate), start, opening end,
// focus, close and prewarm always. The callbacks share the mediator.
//
//   void ToastView::Start() {
//       m_tipText = FindUI<engine::Text>(vb->transform(), "bgImg/tipText");
//       auto mediator = std::make_shared<ToastMediator>(engine::Ref<engine::SceneObject>(gameObject));
//       mediator->view = self;
//       Lum::BindWindowMediator(*this, mediator);
//   }
#include <memory>

#include "framework/app/game_mediator.h"
#include "framework/app/game_view.h"

namespace Lum {

// False (nothing wired) when the facade refused the mediator.
bool BindWindowMediator(GameView& view, const std::shared_ptr<Game::GameMediator>& mediator);

}  // namespace Lum
