#include "framework/app/game_mediator.h"

#include "framework/core/log.h"

namespace Game {

// An override that does not call this version loses the three set-up hooks, data first and events
// last.
void GameMediator::OnRegister() {
    Log::Info("OnRegister GameMediator:" + MediatorName());
    InitData();
    BindUIData();
    BindUIEvent();
}

void GameMediator::OnRemove() {
    Log::Info("Remove GameMediator:" + MediatorName());
}

}  // namespace Game
