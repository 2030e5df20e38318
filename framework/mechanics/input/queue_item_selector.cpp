/*
 * Runs the carousel as a chain of tweens and delayed calls over a queue of waiting items.
 * CreateItems must come first: it builds the show node and one seat per loaded item, with _seats
 * and _tweens sharing the same index. MoveTopToShow takes the front of _queue as _item, and its
 * arrival callback moves the rest up and then schedules the previous item's return. Callbacks
 * outlive the calls that start them, so they hold Refs and look everything up again when they run.
 */
#include "framework/mechanics/input/queue_item_selector.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/scene/instantiate.h"
#include "framework/assets/asset_bundle_manager.h"

namespace {

// The returning item passes a zero scale, so that its move to the seat makes it grow; the other
// callers want full size.
void ResetLocal(engine::Transform& t, const engine::Vector3& scale = engine::Vector3(1, 1, 1)) {
    t.SetLocalPosition(engine::Vector3());
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(scale);
}

engine::Transform& MakeNode(const std::string& name, engine::Transform* parent) {
    engine::SceneObject& node = engine::World::Current().CreateObject(name, parent);
    ResetLocal(node.transform());
    return node.transform();
}

}  // namespace

void QueueItemSelector::OnDestroy() { KillPending(); }

// Three kills are needed because the targets differ: delayed calls are tied to the selector's
// object, swings to the seat nodes, and the remaining tweens to the items' transforms.
void QueueItemSelector::KillPending() {
    engine::tween::Kill(engine::Ref<engine::Object>(object()));
    for (engine::tween::Tween& tween : _tweens) tween.Kill();
    for (const engine::Ref<QueueItem>& item : made_)
        if (QueueItem* live = item.Get()) engine::tween::Kill(engine::Ref<engine::Object>(live->transform()));
}

void QueueItemSelector::DelayedCall(float delay, std::function<void()> fn) {
    engine::tween::DelayedCall(delay, std::move(fn), true).SetTarget(engine::Ref<engine::Object>(object()));
}

void QueueItemSelector::CreateItems(const std::string& forder, const std::vector<std::string>& items) {
    // Nothing of the old carousel may come back: its pending calls go first, then all its items.
    KillPending();
    // Goes through made_ rather than _queue and _item, since an item that has left the show point
    // is in neither until its successor arrives.
    for (const engine::Ref<QueueItem>& item : made_)
        if (QueueItem* live = item.Get()) engine::Destroy(live->object());
    if (engine::Transform* show = _show.Get()) engine::Destroy(show->object());
    for (const engine::Ref<engine::Transform>& seat : _seats)
        if (engine::Transform* live = seat.Get())
            engine::Destroy(live->parent() != nullptr ? live->parent()->object() : live->object());
    made_.clear();
    _seats.clear();
    _tweens.clear();
    _queue.clear();
    _item = engine::Ref<QueueItem>();

    CreateShow();
    int k = 0;
    for (const std::string& name : items) {
        std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>(forder, name);
        const engine::Ref<engine::SceneObject> prefab =
            handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
        if (!prefab || prefab->GetComponent<QueueItem>() == nullptr) {
            // Each early exit releases the handle by hand; once AutoReleaseOnDestroy has it, the
            // copy's destruction does so.
            if (handle) handle->Release();
            continue;
        }
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(prefab);
        if (!copy) {
            handle->Release();
            continue;
        }
        copy->SetName(name);
        Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
        QueueItem* item = copy->GetComponent<QueueItem>();
        const engine::Ref<QueueItem> ref(*item);
        made_.push_back(ref);
        _queue.push_back(ref);
        // The seat has to exist first, as MoveItemToSeat rejects an index beyond _seats. k counts
        // only the items made, so a skipped template leaves no gap.
        CreateSeat(k);
        MoveItemToSeat(*item, k, false, 0.0f, nullptr);
        ++k;
    }
}

void QueueItemSelector::CreateShow() { _show = engine::Ref<engine::Transform>(MakeNode("ani", showPoint.Get())); }

void QueueItemSelector::CreateSeat(int index) {
    engine::Transform& seat = MakeNode(fmt::format("seat_{}", index), seatsPoint.Get());
    // With a spacing of (2, 0, 0), seat 3 lies at (6, 0, 0). The inner node stays at the seat's
    // origin and takes the swing, so the spacing itself is never disturbed.
    seat.SetLocalPosition(spacePos * static_cast<float>(index));
    seat.SetLocalRotation(engine::Quaternion::Euler(spaceAngles * static_cast<float>(index)));
    _seats.emplace_back(MakeNode("ani", &seat));
    // An empty handle keeps _tweens the same length as _seats, because MoveItemToSeat indexes
    // both.
    _tweens.emplace_back();
}

void QueueItemSelector::MoveItemToSeat(QueueItem& item, int index, bool isTweening, float tweenDelay,
                                       Callback onComplete) {
    if (index < 0 || index >= static_cast<int>(_seats.size())) return;
    engine::Transform* seat = _seats[index].Get();
    if (seat == nullptr) return;
    // A swing stopped halfway leaves the node off its origin, so it is put back before the new
    // item is attached.
    _tweens[index].Kill();
    seat->SetLocalPosition(engine::Vector3());
    item.SeatIndex = index;
    item.transform().SetParent(seat, true);
    if (!isTweening) {
        item.OnMoveToSeat(false, 0.0f);
        ResetLocal(item.transform());
        if (onComplete) onComplete();
        return;
    }
    const engine::Ref<QueueItem> held(item);
    const engine::Ref<QueueItemSelector> self(*this);
    DelayedCall(tweenDelay, [self, held, index, onComplete = std::move(onComplete)] {
        QueueItemSelector* selector = self.Get();
        QueueItem* moving = held.Get();
        if (selector == nullptr || moving == nullptr) return;
        // The captured index stays valid because CreateItems kills pending calls before it clears
        // _seats.
        engine::Transform* node = selector->_seats[index].Get();
        if (node != nullptr) {
            const engine::Ref<engine::Transform> seatRef(*node);
            // The swing moves the seat node while the item tweens to that node's origin, so the
            // two motions add up. The curve sets the offset: a value of 0.5 with offset (0, 2, 0)
            // lifts the seat by 1. It should end at 0 for the seat to come to rest in place; the
            // default keys give no swing.
            selector->_tweens[index] =
                engine::tween::Value(0.0f, 1.0f, selector->switchMoveDuration,
                                     [self, seatRef](float v) {
                                         QueueItemSelector* s = self.Get();
                                         engine::Transform* t = seatRef.Get();
                                         if (s != nullptr && t != nullptr)
                                             t->SetLocalPosition(s->queueSwitchOffset * s->queueSwitchCurve.Evaluate(v));
                                     })
                    .SetEase(engine::tween::Ease::Linear)
                    .SetTarget(engine::Ref<engine::Object>(*node));
        }
        engine::Transform& t = moving->transform();
        // Stops any earlier move only now, after the delay, so the item does not freeze while it
        // waits its turn.
        engine::tween::Kill(engine::Ref<engine::Object>(t));
        const float duration = selector->switchMoveDuration;
        moving->OnMoveToSeat(true, duration);
        engine::tween::Scale(t, 1.0f, duration);
        engine::tween::LocalRotate(t, engine::Quaternion::identity, duration);
        engine::tween::LocalMove(t, engine::Vector3(), duration).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
    });
}

void QueueItemSelector::MoveItemToShow(QueueItem& item, bool isTweening, Callback onComplete) {
    engine::Transform* show = _show.Get();
    // Cleared before the hooks and callbacks run, so they already see the item as off the seats.
    item.SeatIndex = -1;
    item.transform().SetParent(show, true);
    if (!isTweening) {
        item.OnMoveToShow(false, 0.0f);
        ResetLocal(item.transform());
        if (onComplete) onComplete();
        return;
    }
    engine::Transform& t = item.transform();
    engine::tween::Kill(engine::Ref<engine::Object>(t));
    item.OnMoveToShow(true, showMoveDuration);
    // Turning and scaling take half the time, so the item is upright and full size for the second
    // half of the path.
    engine::tween::LocalRotate(t, engine::Quaternion::identity, showMoveDuration / 2.0f);
    engine::tween::Scale(t, 1.0f, showMoveDuration / 2.0f);
    const engine::Vector3 end = show != nullptr ? show->position() : t.position();
    // Once the item is under the show node, half its local position is the midpoint of the way
    // there, and the offset bends the path. Local (4, 0, 0) with offset (0, 2, 0) gives (2, 2, 0).
    // Without a show node all three points coincide and the item stays put.
    const engine::Vector3 middle =
        show != nullptr ? show->TransformPoint(t.localPosition() * 0.5f + showMidOffset) : t.position();
    _points = {t.position(), middle, end};
    engine::tween::Path(t, _points, showMoveDuration, engine::tween::PathType::CatmullRom, 10)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void QueueItemSelector::MoveTopToShow(bool isTweening, Callback onShow, Callback onComplete) {
    if (_queue.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const engine::Ref<QueueItem> last = _item;
    if (QueueItem* previous = last.Get()) {
        previous->transform().SetParent(&transform(), true);
        previous->object().SetActive(false);
    }
    _item = _queue.front();
    _queue.pop_front();
    const engine::Ref<QueueItemSelector> self(*this);
    // Runs when the path ends, or inside MoveItemToShow when not tweening, so the waiting items do
    // not move until the new one has arrived.
    auto arrived = [self, isTweening, last, onShow = std::move(onShow), onComplete = std::move(onComplete)] {
        QueueItemSelector* selector = self.Get();
        if (selector == nullptr) return;
        if (onShow) onShow();
        float delay = 0.0f;
        int k = 0;
        // Walks a copy, so an OnMoveToSeat hook that changes _queue cannot invalidate the loop.
        for (const engine::Ref<QueueItem>& waiting : std::deque<engine::Ref<QueueItem>>(selector->_queue)) {
            if (QueueItem* item = waiting.Get()) selector->MoveItemToSeat(*item, k, isTweening, delay, nullptr);
            // Seat and delay advance even for a destroyed item, keeping seats in step with queue
            // positions. With three waiting and a step of 0.1, the moves start at 0, 0.1 and 0.2
            // and the return at 0.3.
            ++k;
            delay += selector->switchMoveDelay;
        }
        // With no previous item nothing has to return, so onComplete runs at once, without waiting
        // for the moves just scheduled.
        if (!last) {
            if (onComplete) onComplete();
            return;
        }
        selector->_queue.push_back(last);
        // Fixed now, since _queue may change before the delayed call runs. Of items A, B and C,
        // when B replaces A the queue becomes C, A and A gets seat 1.
        const int seat = static_cast<int>(selector->_queue.size()) - 1;
        selector->DelayedCall(delay, [self, last, seat, onComplete] {
            QueueItemSelector* s = self.Get();
            QueueItem* back = last.Get();
            if (s == nullptr || back == nullptr || seat >= static_cast<int>(s->_seats.size())) return;
            engine::Transform* node = s->_seats[seat].Get();
            if (node == nullptr) return;
            back->transform().SetParent(node, true);
            // Shrunk to nothing while still inactive, so it does not flash at full size before it
            // grows.
            ResetLocal(back->transform(), engine::Vector3());
            back->object().SetActive(true);
            // The return is tweened even when the rest of the turn is not, so onComplete then
            // comes later than the other moves.
            s->MoveItemToSeat(*back, seat, true, 0.0f, onComplete);
        });
    };
    QueueItem* current = _item.Get();
    if (current == nullptr) return;
    MoveItemToShow(*current, isTweening, std::move(arrived));
    // Comes after the move has started: with tweening it precedes onShow, without it onShow has
    // already run.
    if (OnItemChanged) OnItemChanged(current);
}
