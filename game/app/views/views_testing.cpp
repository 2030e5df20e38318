/*
 * Clears the view records first, then the mediators' statics, the switches and the
 * GlobalBehaviourManger singleton.
 */
#include "game/app/views/views_testing.h"

#include "framework/core/core_testing.h"
#include "game/app/global_behaviour_manger.h"
#include "game/app/switch_manager.h"
#include "game/app/views/game_views.h"
#include "game/app/views/loading_mediator.h"
#include "game/app/views/unlock_mediator.h"

namespace Game {

void ViewsTesting::ResetAll() {
    const GameViews::Record* records = GameViews::All();
    // kCount must match the array behind All(), since each entry is dereferenced unchecked.
    for (int i = 0; i < GameViews::kCount; ++i) records[i]->ClearRuntime();
    LoadingMediator::ResetForTests();
    UnlockMediator::ResetForTests();
    SwitchManagerTesting::Reset();
    Lum::CoreTesting::ResetSingleton<GlobalBehaviourManger>();
}

}  // namespace Game
