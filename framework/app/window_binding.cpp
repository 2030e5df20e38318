/*
 * Registration comes before any wiring, so a refused mediator leaves the binder's callbacks as
 * they were.
 */
#include "framework/app/window_binding.h"

#include "framework/app/app_facade.h"

namespace Lum {

bool BindWindowMediator(GameView& view, const std::shared_ptr<Game::GameMediator>& mediator) {
    if (!mediator || !Game::AppFacade::Instance().RegisterMediator(mediator)) return false;
    ViewBinder* binder = view.vb.Get();
    // A view without a binder still counts as bound: the mediator stays registered and gets no
    // callbacks from here.
    if (binder == nullptr) return true;
    // Every lambda copies this pointer, so the mediator lives at least as long as one of them is
    // stored.
    std::shared_ptr<Game::GameMediator> m = mediator;
    if (m->IsOpenUpdate) {
        binder->fixedUpdateCallback = [m] { m->FixedUpdate(); };
        binder->lateUpdateCallback = [m] { m->LateUpdate(); };
        binder->updateCallback = [m] { m->Update(); };
    }
    binder->startCallback = [m] { m->Start(); };
    binder->openAniEndCallback = [m] { m->OpenAniEnd(); };
    binder->onWinFocusCallback = [m] { m->WinFocus(); };
    binder->onWinCloseCallback = [m] { m->WinClose(); };
    binder->onPrewarmCallback = [m] { m->PrewarmComplete(); };
    return true;
}

}  // namespace Lum
