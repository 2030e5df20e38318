/*
 * Shows queued contents as pooled tips in two independent lanes. Start marks each configured
 * position as a free slot, and Update then moves at most one content per lane and frame from its
 * queue into Execute. Execute takes the slot, lets the derived class fill the copy, starts the
 * slide and schedules the release that frees the slot again. The availability maps link these
 * steps, so Start has to run before anything can be shown.
 */
#include "framework/app/slider_tip_mgr.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/input.h"
#include "framework/app/pool_manager.h"

void SliderTipMgr::Start() {
    for (int i = 0; i < static_cast<int>(left2RightPoses.size()); ++i) _left2RightAvailableDic[i] = true;
    for (int i = 0; i < static_cast<int>(right2LeftPoses.size()); ++i) _right2LeftAvailableDic[i] = true;
    Lum::PoolManager::Instance()->WarmPool(left2RightPreObj, pooledAmount);
    Lum::PoolManager::Instance()->WarmPool(right2LeftPreObj, pooledAmount);
}

int SliderTipMgr::GetRandomAvailIndex(bool isLeft) {
    const std::map<int, bool>& slots = isLeft ? _left2RightAvailableDic : _right2LeftAvailableDic;
    std::vector<int> free;
    for (const auto& [index, available] : slots)
        if (available) free.push_back(index);
    // With every slot taken, or no positions at all, the caller gets -1 and leaves the content
    // queued.
    if (free.empty()) return -1;
    return free[static_cast<std::size_t>(engine::World::Current().random().Range(0, static_cast<int>(free.size())))];
}

bool SliderTipMgr::IsSlotFree(bool isLeft, int index) const {
    const std::map<int, bool>& slots = isLeft ? _left2RightAvailableDic : _right2LeftAvailableDic;
    const auto it = slots.find(index);
    return it != slots.end() && it->second;
}

void SliderTipMgr::Update() {
    UpdateLane(true);
    UpdateLane(false);
}

void SliderTipMgr::UpdateLane(bool isLeft) {
    std::queue<std::any>& queue = isLeft ? m_left2RightQueue : m_right2LeftQueue;
    float& last = isLeft ? _curLeft2RightTime : _curRight2LeftTime;
    const float now = engine::Time().timeSinceLevelLoad();
    // The last start time begins at 0, so with minGap 2 the first tip waits until 2 seconds after
    // the level loaded; with 0, a lane can start one tip per frame.
    if (!queue.empty() && now - last >= minGap) {
        const int index = GetRandomAvailIndex(isLeft);
        if (index != -1) {
            // Moved out before the pop, which destroys the front element.
            const std::any content = std::move(queue.front());
            queue.pop();
            Execute(isLeft, index, content);
            last = now;
        }
    }
    // Runs after the queue step, so a tip added by key is shown in the next Update at the
    // earliest.
    if (debugMode && engine::Input::GetKeyDown(isLeft ? engine::KeyCode::A : engine::KeyCode::D)) {
        if (isLeft)
            ShowLeft2Right(fmt::format("{}", now));
        else
            ShowRight2Left(fmt::format("{}", now));
    }
}

void SliderTipMgr::Execute(bool isLeft, int index, const std::any& content) {
    std::map<int, bool>& slots = isLeft ? _left2RightAvailableDic : _right2LeftAvailableDic;
    const engine::Ref<engine::SceneObject>& prefab = isLeft ? left2RightPreObj : right2LeftPreObj;
    const engine::Ref<engine::SceneObject> copy =
        Lum::PoolManager::Instance()->SpawnObject(prefab, engine::Vector3::zero, engine::Quaternion::identity);
    if (!copy) return;  // the pool has reported it; the slot stays free
    slots[index] = false;
    engine::Transform& t = copy->transform();
    if (isLeft)
        SetLeft2RightCtx(t, content);
    else
        SetRight2LeftCtx(t, content);
    if (!copy) return;

    // Parented before the pose is set, so the rotation and scale below are relative to `root`.
    if (root) t.SetParent(root.Get());
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(engine::Vector3::one);
    const std::vector<engine::Ref<engine::Transform>>& poses = isLeft ? left2RightPoses : right2LeftPoses;
    // Indices come from the sizes seen in Start, so the position lists must not shrink afterwards.
    if (const engine::Transform* slot = poses[static_cast<std::size_t>(index)].Get())
        t.SetPosition(slot->position());
    else
        engine::Console().Error(fmt::format("SliderTipMgr '{}': slot {} of the {} lane is missing",
                                            object().name(), index, isLeft ? "left-to-right" : "right-to-left"));

    engine::tween::LocalMoveX(t, xEndValue, duration).SetEase(easeType).SetTarget(copy);
    const engine::Ref<SliderTipMgr> self(this);
    // Copy and manager are checked separately, since either may be gone by then; the slot is freed
    // even when the copy no longer exists. With the defaults, a tip slides for 0.3 of its 3
    // seconds and rests for the other 2.7.
    engine::tween::DelayedCall(
        lifeTime,
        [copy, self, isLeft, index] {
            if (copy) Lum::PoolManager::Instance()->ReleaseObject(copy, 0);
            if (self) (isLeft ? self->_left2RightAvailableDic : self->_right2LeftAvailableDic)[index] = true;
        },
        true);
}
