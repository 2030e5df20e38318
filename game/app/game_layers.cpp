#include "game/app/game_layers.h"

#include "engine/core/layers.h"

void GameLayers::Apply() {
    engine::Layers::SetName(kCustomer, Customer);
    engine::Layers::SetName(kMoneyHeap, MoneyHeap);
    engine::Layers::SetName(kProductItem, ProductItem);
    engine::Layers::SetName(kProductFly, ProductFly);
    engine::Layers::SetName(kPlane, Plane);
}
