/*
 * Update takes at most one queued content per frame and hands it to Execute, which spawns, fills,
 * places and shows a copy. From there tweens carry the copy to its release, independently of the
 * queue, so several tips can be on screen together.
 */
#include "framework/app/tip_mgr.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "engine/ui/ui.h"
#include "framework/app/pool_manager.h"

void TipMgr::Start() {
    if (preObj && preObj->GetComponent<engine::CanvasGroup>() == nullptr)
        engine::Console().Error(fmt::format("TipMgr '{}': template '{}' has no CanvasGroup; its tips will not fade",
                                            object().name(), preObj->name()));
    Lum::PoolManager::Instance()->WarmPool(preObj, pooledAmount);
}

void TipMgr::Update() {
    const float now = engine::Time().timeSinceLevelLoad();
    // With minGap 1, three tips queued at level time 5 appear at 5 and then on the first frames at
    // least one second after the previous tip. As m_curTime starts at 0, the first tip also waits
    // until level time reaches minGap.
    if (!m_queue.empty() && now - m_curTime >= minGap) {
        // Taken out before the pop destroys the element; SetTipCtx can then queue more tips
        // without touching this content.
        const std::any content = std::move(m_queue.front());
        m_queue.pop();
        Execute(content);
        m_curTime = now;
    }
    if (debugMode && engine::Input::GetKeyDown(engine::KeyCode::Space)) Show(fmt::format("{}", now));
}

void TipMgr::Execute(const std::any& content) {
    // The pool has already reported a missing or dead template; the content is dropped.
    const engine::Ref<engine::SceneObject> copy =
        Lum::PoolManager::Instance()->SpawnObject(preObj, engine::Vector3::zero, engine::Quaternion::identity);
    if (!copy) return;
    engine::Transform& t = copy->transform();
    SetTipCtx(t, content);
    if (!copy) return;  // the game's fill destroyed it
    if (root) {
        t.SetParent(root.Get());
        // The template's local placement is applied after parenting, so it is relative to root.
        if (preObj) {
            const engine::Transform& from = preObj->transform();
            t.SetLocalPosition(from.localPosition());
            t.SetLocalRotation(from.localRotation());
            t.SetLocalScale(from.localScale());
        }
    } else {
        t.SetLocalPosition(engine::Vector3::zero);
        t.SetLocalRotation(engine::Quaternion::identity);
        t.SetLocalScale(engine::Vector3::one);
    }
    copy->SetActive(true);

    // The delayed call can run after this component is gone, so it holds a Ref it can test instead
    // of a bare this.
    const engine::Ref<TipMgr> self(this);
    engine::tween::DelayedCall(
        lifeTime,
        [copy, self] {
            if (!copy) return;
            if (!self) {  // the manager went first: hand the copy straight back
                Lum::PoolManager::Instance()->ReleaseObject(copy, 0);
                return;
            }
            // The rise is relative: with yEndValue 200, a copy at local y 50 ends at 250. Its
            // completion releases the copy, and the fade shares its duration so that both end
            // together.
            engine::tween::LocalMoveY(copy->transform(), self->yEndValue, self->duration)
                .SetRelative()
                .SetEase(self->easeType)
                .SetTarget(copy)
                .OnComplete([copy] {
                    if (copy) Lum::PoolManager::Instance()->ReleaseObject(copy, 0);
                });
            if (auto* group = copy->GetComponent<engine::CanvasGroup>())
                engine::tween::Fade(*group, 0, self->duration).SetEase(engine::tween::Ease::Linear).SetTarget(copy);
        },
        true)
        .SetTarget(copy);
}
