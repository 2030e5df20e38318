#include "game/floor/customer.h"

#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"

void Customer::Awake() {
    MeshActor::Awake();
    if (engine::MeshAnimationPlayer* player = GetComponentInChildren<engine::MeshAnimationPlayer>(true)) {
        SetMeshAnimator(player);
        player->updateWhenOffscreen = true;
        player->playAutomatically = false;
    }
}

engine::Transform* Customer::FindDrinkPoint() {
    engine::MeshAnimationPlayer* player = MeshAnimator();
    return player ? IdleMgr::FindChild(&player->transform(), "cup") : nullptr;
}

void Customer::DoDrink(ProductItem* item) {
    if (CustomerAttributes* attributes = Attributes()) {
        attributes->DrinkItem = engine::Ref<ProductItem>(item);
        CrossAni(attributes->drinkAnim, 1, 0.1f, 0, nullptr);
    }
}
