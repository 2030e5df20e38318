#include "framework/app/init_loader.h"

#include "engine/scenes.h"

void InitLoader::Start() {
    engine::Scenes::LoadAsync("init", engine::LoadSceneMode::Single);
}
