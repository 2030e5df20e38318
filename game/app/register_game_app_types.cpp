/*
 * Sets up the game module in one pass: component types go into the registry, then the layers are
 * applied and the framework's begin-time hook is filled.
 */
#include "game/app/register_game_app_types.h"

#include "framework/app/app_hooks.h"
#include "game/app/game_layers.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/play_game_sound.h"
#include "game/app/time_data.h"
#include "game/app/ui_utility.h"

void RegisterGameAppTypes(engine::TypeRegistry& types) {
    types.Component<GameSoundMgr>("GameSoundMgr");
    types.Component<GameShakeMgr>("GameShakeMgr");
    types.Component<Game::ImageSpriteOwner>("Game.ImageSpriteOwner");
    RegisterPlayGameSound(types);
    GameLayers::Apply();
    // TimeData is looked up when the hook runs, so no instance is made here.
    AppHooks::Get().recordBeginTime = [] { TimeData::Instance().RecordBeginTime(); };
}
