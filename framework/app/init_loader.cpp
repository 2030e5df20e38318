/*
 * Starts the scene load and keeps no handle to follow it.
 */
#include "framework/app/init_loader.h"

#include "engine/scene/scenes.h"

void InitLoader::Start() {
    engine::Scenes::LoadAsync("init", engine::LoadSceneMode::Single);
}
