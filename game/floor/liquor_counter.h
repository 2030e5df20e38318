#pragma once
// LiquorCounter: where made drinks wait for the waiters. Made drinks queue hidden in ProductedItems and
// reach the places one per frame; chairs reserve them in rotation over the places; a waiter picks a
// reserved drink up at the pick-up box nearest its place.
//
//   LiquorPointPtr place = counter.PopOrderLiquorPoint();            // none: nothing free to reserve
//   engine::Vector3 at = counter.RandomPickPosition(place);          // where the waiter stands
//   ProductItem* drink = counter.PopDrinkItem(place);                // frees the place
//
// - Places are the children of liquorRoot whose own active flag is set, in child order, taken at set-up.
// - Without a pick-up box the place's own position is the pick position (one console error at set-up).
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "game/floor/building.h"
#include "game/floor/floor_enums.h"
#include "game/floor/liquor_counter_attributes.h"
#include "game/floor/liquor_point.h"
#include "game/idle/idle_data.h"
#include "game/idle/product_info.h"

class LiquorCounter : public Building<LiquorCounter, LiquorCounterAttributes, ELiquorCounterState> {
  public:
    using LiquorPoint = ::LiquorPoint;

    EBuildingType BuildingType() const override { return EBuildingType::LiquorCounter; }
    void Awake() override;
    void Begin() override;

    void InitTiePoints();
    LiquorPointPtr GetEmptyTiePoint() const;
    void PutItemAtPoint(const LiquorPointPtr& point, ProductItem* item);
    bool HasItemAtPoints() const;
    LiquorPointPtr PopOrderLiquorPoint();
    engine::Vector3 RandomPickPosition(const LiquorPointPtr& point) const;
    ProductItem* PopDrinkItem(const LiquorPointPtr& point);
    // Hides a made drink and queues it for a place.
    void QueueItem(ProductItem* item);
    // Places the oldest queued drink on the first empty place, if both exist.
    void PlaceNextItem();

    const std::vector<LiquorPointPtr>& LiquorPoints() const { return _liquorPoints; }

  private:
    ProductItem* MakeDrink(const ProductInfo& info, std::shared_ptr<IdleData::ItemData> data);

    std::vector<LiquorPointPtr> _liquorPoints;
};
