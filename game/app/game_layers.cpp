/*
 * Writes the layer table's numbers and names into the engine's layer names.
 */
#include "game/app/game_layers.h"

#include "engine/core/layers.h"

void GameLayers::Apply() {
    engine::Layers::SetName(kCustomer, Customer);
    engine::Layers::SetName(kPlane, Plane);
}
