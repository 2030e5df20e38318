/*
 * Toggles the parts of a customer's overhead display and plays emojis as a chain of delayed calls.
 * Showing a part also activates the display's own object, while hiding one leaves that object
 * alone, so only Reset turns the whole display off. The ShowEmoji without a count starts a chain
 * of one; the counted overload spawns, plays and schedules its own next call.
 */
#include "game/floor/customer_ui.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "framework/app/pool_manager.h"

void CustomerUI::Awake() {
    if (!emojiPoint) engine::Console().Error(name() + ": a customer display needs emojiPoint; it plays no emoji");
    Reset();
}

void CustomerUI::Reset() {
    object().SetActive(false);
    ShowVipFlag(false);
    ShowVipArrow(false);
}

void CustomerUI::ShowVipFlag(bool show) {
    if (!vipFlag) return;
    vipFlag->object().SetActive(show);
    if (show) object().SetActive(true);
}

void CustomerUI::ShowVipArrow(bool show) {
    if (!vipArrow) return;
    vipArrow->object().SetActive(show);
    if (show) object().SetActive(true);
}

void CustomerUI::ShowEmoji() {
    object().SetActive(true);
    ShowVipFlag(false);
    ShowEmoji(1);
}

void CustomerUI::ShowEmoji(int count) {
    if (count <= 0 || emojiPrefabs.empty()) return;
    engine::Transform* point = emojiPoint.Get();
    if (!point) return;
    // The result indexes the list unchecked, so the upper bound has to be exclusive: three
    // templates allow 0 to 2.
    const int index = engine::World::Current().random().Range(0, static_cast<int>(emojiPrefabs.size()));
    const engine::Ref<engine::SceneObject> emoji =
        Lum::PoolManager::Instance()->SpawnObject(emojiPrefabs[static_cast<std::size_t>(index)]);
    if (!emoji) return;
    emoji->transform().SetParent(point, false);
    emoji->transform().SetLocalPosition(engine::Vector3::zero);
    emoji->transform().SetLocalRotation(engine::Quaternion::identity);
    emoji->transform().SetLocalScale(engine::Vector3::one);
    // Has to precede the search below, which passes false and so skips inactive objects.
    emoji->SetActive(true);
    float delay = 0;
    // One by one and without children: a child system is met on its own, so none restarts twice.
    for (engine::ParticleSystem* particles : point->object().GetComponentsInChildren<engine::ParticleSystem>(false)) {
        particles->Clear(false);
        particles->Play(false);
        delay = std::max(delay, particles->main.duration);
    }
    const engine::Ref<CustomerUI> self(this);
    engine::tween::DelayedCall(
        delay,
        [self, emoji, count] {
            if (!self || !emoji) return;
            Lum::PoolManager::Instance()->ReleaseObject(emoji, 0);
            // A count of 2 plays one emoji, calls again with 1, and the call with 0 returns at the
            // first check.
            self->ShowEmoji(count - 1);
        },
        true);
}
