#pragma once
// QueueItemSelector: a carousel. Items wait on seats; MoveTopToShow brings the first waiting item to the
// show point along a curved path, moves the others up one seat each with a stagger, and sends the previous
// current item back to the end of the line, growing from nothing.
//
//   selector.CreateItems("Mechanics", {"item_a", "item_b", "item_c"});
//   selector.MoveTopToShow(true, [] { ShowName(); }, [] { EnableNext(); });
//
// Contracts:
// - Items load with Lum::AssetBundleManager, each copy named after its template and holding its bundle
//   reference until destroyed; a template that does not load, or has no QueueItem, is skipped.
// - Tweens and delayed calls are the engine's; delayed calls run on unscaled time with the selector's object
//   as target and hold items by Ref (a destroyed item is skipped). OnDestroy kills them, the seat swings and
//   the tweens of the items it made.
// - The final delay of a turn is (items moved up) x switchMoveDelay, always a delayed call; the returning
//   item takes seat queue length - 1 when it is enqueued.
// - MoveTopToShow with an empty queue moves and hides nothing, calls neither onShow nor OnItemChanged, and
//   calls onComplete at once. CreateItems first kills the pending calls and tweens and destroys every item
//   of the old carousel, the one waiting to return included.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/math/vector3.h"
#include "framework/mechanics/input/queue_item.h"

class QueueItemSelector : public engine::Component {
  public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Transform> showPoint;
    engine::Ref<engine::Transform> seatsPoint;
    engine::Vector3 spacePos;
    engine::Vector3 spaceAngles;
    engine::Vector3 showMidOffset;
    float showMoveDuration = 0.3f;
    float switchMoveDuration = 0.3f;
    float switchMoveDelay = 0.1f;
    engine::Vector3 queueSwitchOffset;
    engine::Curve queueSwitchCurve{engine::Keyframe(0.0f, 0.0f), engine::Keyframe(1.0f, 0.0f)};

    engine::Ref<engine::Transform> _show;
    std::vector<engine::Ref<engine::Transform>> _seats;
    std::vector<engine::tween::Tween> _tweens;
    std::deque<engine::Ref<QueueItem>> _queue;
    std::vector<engine::Vector3> _points;
    engine::Ref<QueueItem> _item;
    std::function<void(QueueItem*)> OnItemChanged;

    QueueItem* Item() const { return _item.Get(); }

    void OnDestroy() override;

    void CreateItems(const std::string& forder, const std::vector<std::string>& items);
    void MoveItemToSeat(QueueItem& item, int index, bool isTweening, float tweenDelay, Callback onComplete);
    void MoveItemToShow(QueueItem& item, bool isTweening, Callback onComplete);
    void MoveTopToShow(bool isTweening, Callback onShow, Callback onComplete);
    void CreateShow();
    void CreateSeat(int index);

  private:
    void DelayedCall(float delay, std::function<void()> fn);
    // The selector's delayed calls, the seat swings and the tweens of every item it made.
    void KillPending();
    // Every item this carousel made that still lives (the returning one included).
    std::vector<engine::Ref<QueueItem>> made_;
};
