/*
 * Ties a view to a ViewBinder in one of two ways: wrapping an existing object, which leaves
 * gameObject unset, or creating a window, which fills both handles.
 */
#include "framework/app/game_view.h"

namespace Lum {

GameView::GameView(engine::SceneObject& obj) {
    ViewBinder* binder = obj.GetComponent<ViewBinder>();
    if (binder == nullptr) binder = &obj.AddComponent<ViewBinder>();
    vb = binder;
}

bool GameView::CreateWindow(const std::string& abName, const std::string& realName) {
    ViewBinder* binder = ViewBinder::Create(abName, realName);
    if (binder == nullptr) return false;
    vb = binder;
    gameObject = &binder->object();
    return true;
}

}  // namespace Lum
