/*
 * Resolves the target's animator at begin and starts the state there, then checks on each update
 * whether the end condition holds, and puts the saved speed back on end. The three calls share
 * animator_, which is empty after a failed begin, so the later calls then leave the animator
 * alone.
 */
#include "framework/flowchart/play_animation.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Lum {

// Decided from the authored fields alone: a forward auto-finish run that starts at NormalizedTime
// 1 is already at its end, so it does not count as waiting.
bool PlayAnimation::WaitsAsAuthored() const {
    if (IsAutoFinish) return IsReverse || NormalizedTime < 1;
    return CustomDuration > 0;
}

void PlayAnimation::OnBegin() {
    lost_ = false;
    resolved_ = false;
    engine::SceneObject* target = Target.GetValue().Get();
    if (target == nullptr) {
        engine::Console().Error("PlayAnimation: Target is null!!!");
        return;
    }
    engine::Animator* animator = target->GetComponent<engine::Animator>();
    if (animator == nullptr) {
        engine::Console().Error("PlayAnimation: Animator is null!!!");
        return;
    }
    animator_ = engine::Ref<engine::Animator>(*animator);
    resolved_ = true;
    // One second stands in when no clip is named AnimName.
    length_ = 1;
    if (const engine::AnimatorController* controller = animator->controller.Get())
        for (const engine::AnimationClipInfo& clip : controller->clips)
            if (clip.name == AnimName) length_ = clip.length;
    savedSpeed_ = animator->speed;
    if (IsReverse) {
        // At speed 0 the animator does not advance by itself, so OnUpdate alone sets the reversed
        // time.
        animator->speed = 0;
    } else {
        animator->speed = AnimSpeed;
        if (IsCrossFade) {
            animator->CrossFade(AnimName, NormalizedTransition, AnimLayer, NormalizedTime);
        } else {
            animator->Play(AnimName, AnimLayer, NormalizedTime);
        }
    }
    begin_ = engine::Time().time();
}

void PlayAnimation::OnUpdate() {
    engine::Animator* animator = animator_.Get();
    if (animator == nullptr) {
        // Never resolved (already reported), or destroyed since.
        if (resolved_ && !lost_) {
            engine::Console().Error("PlayAnimation: Animator is null!!!");
            lost_ = true;
        }
        return;
    }
    const float elapsed = engine::Time().time() - begin_;
    if (IsReverse) {
        // A clip of no length is already at its end; the time never leaves 0..1.
        const float t = length_ > 0 ? std::clamp(1 - elapsed / length_, 0.0f, 1.0f) : 0.0f;
        // With a 2 second clip, 0.5 seconds in gives t = 1 - 0.25 = 0.75.
        animator->Play(AnimName, AnimLayer, t);
    }
    if (IsAutoFinish) {
        const engine::AnimatorStateInfo state = animator->CurrentState(AnimLayer);
        // Without the name check, the time of another state, such as the one being faded from,
        // could end the operation early.
        if (state.shortNameHash == engine::Animator::NameHash(AnimName) &&
            (IsReverse ? state.normalizedTime <= 0 : state.normalizedTime >= 1))
            End(false);
        return;
    }
    if (elapsed >= CustomDuration) End(false);
}

void PlayAnimation::OnEnd() {
    if (engine::Animator* animator = animator_.Get()) animator->speed = savedSpeed_;
    animator_ = {};
    resolved_ = false;
}

}  // namespace Lum
