/*
 * Registers the view classes under their string names and fills the shared IdleHooks object with
 * callbacks that open or close views. Code holding only IdleHooks can thus reach the loading,
 * product and unlock views without including their mediators.
 */
#include "game/app/views/register_game_app_views_types.h"

#include <utility>

#include "framework/app/game_view.h"
#include "framework/app/ui_manager.h"
#include "game/app/views/game_manager_view.h"
#include "game/app/views/game_start.h"
#include "game/app/views/idle_view.h"
#include "game/app/views/level_view.h"
#include "game/app/views/loading_mediator.h"
#include "game/app/views/loading_view.h"
#include "game/app/views/product_mediator.h"
#include "game/app/views/product_view.h"
#include "game/app/views/result_view.h"
#include "game/app/views/setting_view.h"
#include "game/app/views/unlock_mediator.h"
#include "game/app/views/unlock_view.h"
#include "game/idle/idle_hooks.h"

// The names are plain strings, so renaming a C++ class leaves its registered name as it was.
// GameStart goes in as a component, the others as classes based on GameView.
void RegisterGameAppViewsTypes(engine::TypeRegistry& types) {
    types.Class<Game::LoadingView>("Game.LoadingView").Base<Lum::GameView>();
    types.Class<Game::LevelView>("Game.LevelView").Base<Lum::GameView>();
    types.Class<Game::ResultView>("Game.ResultView").Base<Lum::GameView>();
    types.Class<Game::IdleView>("Game.IdleView").Base<Lum::GameView>();
    types.Class<Game::ProductView>("Game.ProductView").Base<Lum::GameView>();
    types.Class<Game::UnlockView>("Game.UnlockView").Base<Lum::GameView>();
    types.Component<Game::GameStart>("Game.GameStart");
    types.Class<Game::SettingView>("Game.SettingView").Base<Lum::GameView>();
    types.Class<Game::GameManagerView>("Game.GameManagerView").Base<Lum::GameView>();
    // The hooks capture nothing, so they depend on no object's lifetime; assigning one replaces
    // what it held before.
    IdleHooks::Get().closeLoading = [](std::function<void()> onClosed) {
        LoadingMediator::CloseLoading(std::move(onClosed));
    };
    IdleHooks::Get().showProductView = [] {
        Game::UIManager::Instance().ShowUI(ProductMediator::s_view, {}, {}, true);
    };
    // The pointer passed on refers to the caller's info and is valid just as long as that object
    // lives.
    IdleHooks::Get().showUnlock = [](const UnlockInfo& info, std::function<void()> onClosed) {
        UnlockMediator::ShowUnlock(&info, std::move(onClosed));
    };
}
