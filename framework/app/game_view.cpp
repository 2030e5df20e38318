#include "framework/app/game_view.h"

namespace Lum {

GameView::GameView(engine::SceneObject& obj) {
    ViewBinder* binder = obj.GetComponent<ViewBinder>();
    if (binder == nullptr) binder = &obj.AddComponent<ViewBinder>();
    vb = binder;
}

}  // namespace Lum
