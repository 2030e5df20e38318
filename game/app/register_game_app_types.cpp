#include "game/app/register_game_app_types.h"

#include "engine/core/layers.h"
#include "framework/app/app_hooks.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/time_data.h"

void RegisterGameLayers() {
    // Fixed numbers: templates name their layer by number.
    engine::Layers::SetName(8, "Customer");
    engine::Layers::SetName(9, "MoneyHeap");
    engine::Layers::SetName(10, "ProductItem");
    engine::Layers::SetName(11, "ProductFly");
    engine::Layers::SetName(12, "Plane");
}

void RegisterGameAppTypes(engine::TypeRegistry& types) {
    RegisterGameLayers();
    types.Component<GameSoundMgr>("GameSoundMgr");
    types.Component<GameShakeMgr>("GameShakeMgr");
    AppHooks::Get().recordBeginTime = [] { TimeData::Instance().RecordBeginTime(); };
}
