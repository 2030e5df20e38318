/*
 * Moves drinks from a hidden queue onto places and from there to whoever fetches them. Awake
 * collects the places, and Begin refills the queue from the saved game. PlaceNextItem then fills
 * one empty place per call, PopOrderLiquorPoint reserves a standing drink, and PopDrinkItem hands
 * it over and empties the place. A place is therefore empty, occupied, or occupied and reserved,
 * as told by its item and order fields.
 */
#include "game/floor/liquor_counter.h"

#include <memory>
#include <string>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "framework/core/game_object_extention.h"
#include "game/floor/liquor_counter_idle.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"

namespace {

// Null when the attributes, the pick-up point or its collider is absent, so callers need just one
// test.
engine::BoxCollider* PickBox(const LiquorCounterAttributes* attributes) {
    if (!attributes || !attributes->liquorPickPoint) return nullptr;
    return attributes->liquorPickPoint->object().GetComponent<engine::BoxCollider>();
}

}  // namespace

void LiquorCounter::Awake() {
    Building::Awake();
    SetAnimator(GetComponentInChildren<engine::Animator>());
    SetAI(std::make_unique<AIType>(this));
    // The state goes into the AI object, so SetAI has to come first.
    AI()->RegisterState(std::make_unique<LiquorCounterIdle>());
    InitTiePoints();
    if (!PickBox(Attributes()))
        engine::Console().Error(name() + ": the pick-up point has no box collider, drinks are picked at their place");
}

// Rebuilds the list from nothing. Places handed out earlier stay alive through their shared
// pointers but no longer belong to the counter. Without a usable root the list stays empty, and no
// drink can be placed or reserved.
void LiquorCounter::InitTiePoints() {
    _liquorPoints.clear();
    LiquorCounterAttributes* attributes = Attributes();
    engine::Transform* root = attributes ? attributes->liquorRoot.Get() : nullptr;
    if (!root || root->childCount() == 0) {
        engine::Console().Error("未配置酒放置根节点！");
        return;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = &root->GetChild(i);
        if (!child->object().activeSelf()) continue;
        auto place = std::make_shared<LiquorPoint>();
        place->point = engine::Ref<engine::Transform>(child);
        _liquorPoints.push_back(std::move(place));
    }
}

// Returns null when there is no product manager or it makes no item for the path. A new drink
// starts inactive and stays so until PutItemAtPoint shows it. The data may be null, as for the
// drink Begin adds without a saved record.
ProductItem* LiquorCounter::MakeDrink(const ProductInfo& info, std::shared_ptr<IdleData::ItemData> data) {
    ProductMgr* products = ProductMgr::Instance();
    ProductItem* item = products ? products->CreateProductItem(info.ResPath()) : nullptr;
    if (!item) return nullptr;
    item->Info = info;
    item->Data = std::move(data);
    item->SetProductState(true);
    item->object().SetActive(false);
    return item;
}

void LiquorCounter::Begin() {
    LiquorCounterAttributes* attributes = Attributes();
    if (!attributes) return;
    attributes->ProductedItems.clear();
    IdleMgr* idle = IdleMgr::Instance();
    if (idle && idle->Data) {
        // While IsFirstUsed is false, one drink of the first unlocked product goes in ahead of the
        // saved ones.
        if (!idle->Data->IsFirstUsed) {
            const IdleMgr::ProductInfoRefs unlocked = idle->GetUnlockedProcutInfos();
            if (!unlocked.empty())
                if (ProductItem* item = MakeDrink(unlocked.front(), nullptr))
                    attributes->ProductedItems.emplace_back(item);
        }
        const IdleConfiguration* configuration = idle->Configuration.Get();
        for (const std::shared_ptr<IdleData::ItemData>& saved : idle->Data->OwnItemDatas()) {
            const int count = configuration ? static_cast<int>(configuration->ProductInfos().size()) : 0;
            ProductItem* item = nullptr;
            // With 3 products, indexes 0 to 2 are accepted, while -1 or 3 leaves item null.
            // Without a configuration the count is 0, so every saved drink is skipped.
            if (saved && saved->index >= 0 && saved->index < count)
                item = MakeDrink(configuration->ProductInfos()[static_cast<std::size_t>(saved->index)], saved);
            if (!item) {
                // A saved drink the configuration or the templates no longer know: skipped, its record kept.
                engine::Console().Warning(name() + ": saved drink of product index " +
                                      std::to_string(saved ? saved->index : -1) + " cannot be made, skipped");
                continue;
            }
            attributes->ProductedItems.emplace_back(item);
        }
    }
    attributes->PickIndex = 0;
}

// Takes the first empty place in child order. A place whose drink was destroyed also counts as
// empty.
LiquorPointPtr LiquorCounter::GetEmptyTiePoint() const {
    for (const LiquorPointPtr& place : _liquorPoints)
        if (!place->item) return place;
    return nullptr;
}

// Does not check that the place is empty: a drink already recorded there would be overwritten.
// PlaceNextItem passes only places from GetEmptyTiePoint.
void LiquorCounter::PutItemAtPoint(const LiquorPointPtr& point, ProductItem* item) {
    if (!point || !item) return;
    item->object().SetActive(true);
    item->SetIdoVisible(true);
    GameObjectExtention::CustomSetParent(item->transform(), point->point.Get(), true, false);
    point->item = engine::Ref<ProductItem>(item);
}

bool LiquorCounter::HasItemAtPoints() const {
    for (const LiquorPointPtr& place : _liquorPoints)
        if (place->item) return true;
    return false;
}

// Reserves a drink but leaves it standing; the place is emptied later by PopDrinkItem. Returns
// null when every drink is reserved or there is none.
LiquorPointPtr LiquorCounter::PopOrderLiquorPoint() {
    LiquorCounterAttributes* attributes = Attributes();
    const int count = static_cast<int>(_liquorPoints.size());
    if (!attributes || count == 0) return nullptr;
    // Brings any PickIndex into 0 to count - 1, negative ones too: with 4 places, -1 gives 3, and
    // 4 wraps to 0.
    const int start = ((attributes->PickIndex % count) + count) % count;
    for (int i = 0; i < count; ++i) {
        const int index = (i + start) % count;
        const LiquorPointPtr& place = _liquorPoints[static_cast<std::size_t>(index)];
        if (place->item && !place->order) {
            // The next search starts one place further on. With 3 places and PickIndex 2, the
            // order is 2, 0, 1; taking place 0 stores 1.
            attributes->PickIndex = index + 1;
            place->order = true;
            return place;
        }
    }
    return nullptr;
}

// Nothing is random here: the same place and box give the same position. A missing place gives the
// zero vector, which looks just like a real position at the origin.
engine::Vector3 LiquorCounter::RandomPickPosition(const LiquorPointPtr& point) const {
    if (!point || !point->point) return engine::Vector3::zero;
    const engine::Vector3 position = point->point->position();
    auto* self = const_cast<LiquorCounter*>(this);
    engine::BoxCollider* box = PickBox(self->Attributes());
    if (!box) return position;
    return box->bounds().ClosestPoint(position);
}

// The place is freed even if its drink has been destroyed, in which case the result is null. The
// drink is not detached, so it remains a child of the point until the caller moves it.
ProductItem* LiquorCounter::PopDrinkItem(const LiquorPointPtr& point) {
    if (!point) return nullptr;
    ProductItem* item = point->item.Get();
    point->item = nullptr;
    point->order = false;
    return item;
}

void LiquorCounter::QueueItem(ProductItem* item) {
    LiquorCounterAttributes* attributes = Attributes();
    if (!attributes || !item) return;
    item->object().SetActive(false);
    attributes->ProductedItems.emplace_back(item);
}

void LiquorCounter::PlaceNextItem() {
    LiquorCounterAttributes* attributes = Attributes();
    if (!attributes) return;
    auto& queue = attributes->ProductedItems;
    // Drinks destroyed while they waited leave the queue.
    while (!queue.empty() && !queue.front()) queue.erase(queue.begin());
    if (queue.empty()) return;
    // The place is looked up before the queue is touched, so with a full counter the oldest drink
    // keeps its turn.
    LiquorPointPtr place = GetEmptyTiePoint();
    if (!place) return;
    ProductItem* item = queue.front().Get();
    queue.erase(queue.begin());
    PutItemAtPoint(place, item);
}
