/*
 * Keeps one hook set, built on first use; a reset empties it in place, so references taken earlier
 * stay valid.
 */
#include "game/app/game_data_hooks.h"

GameDataHooks& GameDataHooks::Get() {
    static GameDataHooks hooks;
    return hooks;
}

void GameDataHooks::ResetForTests() {
    Get() = GameDataHooks{};
}
