#pragma once
// ProductItem: a drink object. Info is a copy of its configuration record; Data its saved record (none for
// a drink that was never saved).
//
//   item.PutIntoPoint(&hand, true, 0.1f, 0.3f, [this] { OnArrived(); });  // parent, fly there, callback
//   item.PutIntoPoint(nullptr, false, 0, 0, nullptr);                     // unparent at once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/idle/idle_data.h"
#include "game/idle/product_info.h"

class ProductItem : public engine::Component {
  public:
    using Callback = std::function<void()>;

    ProductInfo Info;
    std::shared_ptr<IdleData::ItemData> Data;

    // Stops any flight first. No point: unparent, reset the local pose, call back. fly: parent to the
    // point, fly there after `delay` over `duration` (the scale going to one), reset, call back. Otherwise
    // parent with the local pose reset and call back at once.
    void PutIntoPoint(engine::Transform* point, bool fly, float delay, float duration, Callback callback);
    void SetProductState(bool finish) { IsFinished = finish; }
    void SetIdoVisible(bool visible) { IsIdoVisible = visible; }

    bool IsFinished = false;
    bool IsIdoVisible = false;
    bool IsFlying() const { return flying_; }

  private:
    void ResetLocalPose();
    bool flying_ = false;
};
