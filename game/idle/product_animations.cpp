/*
 * Plays animators one after another and calls back once the queue is empty. StartChain copies a
 * list into _waitings, and Play takes entries from its front; each finished animation calls Play
 * again, so Play is both the first step and the link between steps. IsPlaying stays set from the
 * start until the queue runs dry. Showing, finishing and collecting renderers work on the two
 * stored lists and leave the queue alone.
 */
#include "game/idle/product_animations.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "framework/core/game_object_extention.h"

bool ProductAnimations::CanPlayState(const engine::Animator* animator, const std::string& state,
                                     const std::string& who) {
    // Each test guards the next one against a null pointer, and the message below follows the same
    // order to name the first thing missing.
    if (animator && animator->controller && animator->controller->FindState(state)) return true;
    const char* why = !animator ? "no animator" : !animator->controller ? "no controller" : "no such state";
    engine::Console().Error(fmt::format("{}: cannot play the state \"{}\" ({}); skipped", who, state, why));
    return false;
}

void ProductAnimations::StartChain(const std::vector<AnimInfo>& list, Callback callback) {
    if (IsPlaying) return;
    IsPlaying = true;
    // A copy, because Play uses the queue up while the stored list has to serve later chains.
    _waitings = list;
    _callback = std::move(callback);
    Play();
}

void ProductAnimations::Play() {
    // The loop only runs on past entries that cannot play. The first playable one returns, and its
    // completion continues the chain.
    while (!_waitings.empty()) {
        AnimInfo info = _waitings.front();
        // Off the queue before playing, so a chain started from a completion sees a consistent queue.
        _waitings.erase(_waitings.begin());
        engine::Animator* animator = info.ainmator.Get();
        const std::string state = animator ? animator->object().name() : std::string();
        const std::string who = animator ? state : object().name() + " (a decoration without animator)";
        if (!CanPlayState(animator, state, who)) continue;
        engine::SceneObject& go = animator->object();
        AniWrapper& wrapper = GameObjectExtention::AddMissingComponent<AniWrapper>(go);
        go.SetActive(true);
        animator->SetEnabled(true);
        // An animator already set on the wrapper is kept.
        if (!wrapper.m_animator) wrapper.m_animator = engine::Ref<engine::Animator>(animator);
        // `info` is a copy from the queue, so the wrapper is written back to each stored entry
        // with this animator.
        for (std::vector<AnimInfo>* list : {&_beforeAnimInfos, &_afterAnimInfos})
            for (AnimInfo& entry : *list)
                if (entry.ainmator.Get() == animator) entry.wrapper = engine::Ref<AniWrapper>(&wrapper);
        // A completion that arrives after this component is gone finds the reference empty and
        // does nothing.
        engine::Ref<ProductAnimations> self(this);
        wrapper.Play(state, 0.0f, [self] {
            if (ProductAnimations* anims = self.Get()) anims->Play();
        }, false);
        // A step of zero time applies the state's opening pose now instead of at the next animator
        // update.
        animator->Update(0);
        return;
    }
    // The flag is cleared and the callback moved out before the call, so the callback may start
    // the next chain. StartChain would refuse it while IsPlaying is set, and clearing _callback
    // afterwards would drop the new chain's callback.
    IsPlaying = false;
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void ProductAnimations::SetAnimVisible(bool visible) {
    for (const auto* list : {&_beforeAnimInfos, &_afterAnimInfos})
        for (const AnimInfo& info : *list)
            if (engine::Animator* animator = info.ainmator.Get()) animator->object().SetActive(visible);
}

void ProductAnimations::SetAnimFinish() {
    for (const auto* list : {&_beforeAnimInfos, &_afterAnimInfos})
        for (const AnimInfo& info : *list) {
            engine::Animator* animator = info.ainmator.Get();
            if (!animator) continue;
            const std::string state = animator->object().name();
            if (CanPlayState(animator, state, state)) {
                // Time 1.0 is the end of the state, and the zero step applies that pose before the
                // animator is switched off.
                animator->Play(state, 0, 1.0f);
                animator->Update(0);
            }
            // Also reached when the state cannot play, so the animator ends up off either way.
            animator->SetEnabled(false);
        }
}

namespace {

void CollectCombineRenderers(engine::SceneObject& go, bool isRoot, std::vector<engine::MeshRenderer*>& out) {
    // An inactive child cuts off its whole branch, including descendants whose own flag is on.
    // Only the starting object is exempt.
    if (!isRoot && !go.activeSelf()) return;
    for (engine::MeshRenderer* renderer : go.GetComponents<engine::MeshRenderer>()) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        if (ProductAnimations::IsCombineMaterial(renderer->sharedMaterial())) out.push_back(renderer);
    }
    engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectCombineRenderers(t.GetChild(i).object(), false, out);
}

}  // namespace

// Renderers of the before list come first, and an animator entered twice has its renderers listed
// twice.
std::vector<engine::MeshRenderer*> ProductAnimations::GetCombineRenderers() {
    std::vector<engine::MeshRenderer*> renderers;
    for (const auto* list : {&_beforeAnimInfos, &_afterAnimInfos})
        for (const AnimInfo& info : *list)
            if (engine::Animator* animator = info.ainmator.Get())
                CollectCombineRenderers(animator->object(), true, renderers);
    return renderers;
}

bool ProductAnimations::IsCombineMaterial(const engine::Material* material) {
    // The whole name has to match, so a material copy whose name gained a suffix is not combined.
    return material && material->name() == "ido_prop_001";
}
