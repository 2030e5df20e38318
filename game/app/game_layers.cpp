#include "game/app/game_layers.h"

#include "engine/core/layers.h"

namespace Game {

void SetGameLayers() {
    engine::Layers::SetName(kLayerPlane, "Plane");
}

}  // namespace Game
