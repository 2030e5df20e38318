/*
 * Prepares a waiter's mesh animation, states and navigation agent, and lets it take a drink in
 * hand. The agent is told not to turn the body, and it is switched off while the waiter idles.
 */
#include "game/floor/waiter.h"

#include "game/floor/waiter_drinking.h"
#include "game/floor/waiter_free.h"
#include "game/floor/waiter_idle.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/render_order_modify.h"

void Waiter::Awake() {
    Employee::Awake();
    if (auto* player = GetComponentInChildren<engine::MeshAnimationPlayer>()) {
        player->updateWhenOffscreen = true;
        player->playAutomatically = false;
        SetMeshAnimator(player);
        GameObjectExtention::AddMissingComponent<RenderOrderModify>(player->object())
            .Set(RenderOrderModify::EMode::Auto, true);
    }
    SetAI(std::make_unique<AIType>(this));
    AI()->RegisterState(std::make_unique<WaiterIdle>());
    AI()->RegisterState(std::make_unique<WaiterFree>());
    AI()->RegisterState(std::make_unique<WaiterDrinking>());
    if (engine::NavAgent* agent = NMAgent()) agent->updateRotation = false;
}

void Waiter::OnIdle() {
    Employee::OnIdle();
    if (engine::NavAgent* agent = NMAgent()) agent->SetEnabled(false);
}

void Waiter::PickLiquor(ProductItem* item) {
    if (!item) return;
    engine::MeshAnimationPlayer* player = MeshAnimator();
    // The cup point is looked up under the animated mesh, or under the waiter itself when it has
    // no mesh player.
    engine::Transform* hand = IdleMgr::FindChild(player ? &player->transform() : &transform(), "cup");
    item->PutIntoPoint(hand, true, 0, 0.25f, nullptr);
    // Kept as a Ref, so an item destroyed elsewhere reads as null here instead of leaving a
    // dangling pointer.
    if (WaiterAttributes* attributes = Attributes()) attributes->DrinkItem = engine::Ref<ProductItem>(item);
}
