#pragma once
// ProductAnimations: a drink's decoration animations, played as chains (before the cup is shaken, after the
// last pour). Each decoration plays the animator state named like the animator's object.
//
//   anims.PlayBeforeAnims([this] { Shake(); });   // ignored, callback dropped, while a chain runs
//   anims.SetAnimFinish();                        // every decoration at its last frame, animators off
//
// Contracts:
// - An empty list calls back inside the starting call. A chain ends only through its last decoration.
// - A decoration that cannot play its state (no animator, no controller, no such state) writes one
//   console error naming the object and the state and counts as complete at once, so the chain goes on.
//   SetAnimVisible, SetAnimFinish and GetCombineRenderers skip an entry without an animator.
// - GetCombineRenderers searches each decoration's object and its descendants, skipping every object whose
//   own active flag is off; the decoration roots themselves may be hidden (a drink hides them right before
//   it merges them). Every renderer visited has its shadows switched off; only those whose shared
//   material is named "ido_prop_001" are listed.
#include <functional>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "framework/tween/ani_wrapper.h"

class ProductAnimations : public engine::Component {
  public:
    using Callback = std::function<void()>;

    struct AnimInfo {
        engine::Ref<engine::Animator> ainmator;
        engine::Ref<AniWrapper> wrapper;  // run-time, made on first play
    };

    std::vector<AnimInfo> _beforeAnimInfos;
    std::vector<AnimInfo> _afterAnimInfos;
    float _sumAnimLength = 1;
    bool IsPlaying = false;

    float SumAnimLength() const { return _sumAnimLength; }

    void PlayBeforeAnims(Callback callback) { StartChain(_beforeAnimInfos, std::move(callback)); }
    void PlayAfterAnims(Callback callback) { StartChain(_afterAnimInfos, std::move(callback)); }
    void Play();
    void SetAnimVisible(bool visible);
    void SetAnimFinish();
    std::vector<engine::MeshRenderer*> GetCombineRenderers();
    static bool IsCombineMaterial(const engine::Material* material);

    // True when the animator can play `state`; otherwise writes the console error for `who`.
    static bool CanPlayState(const engine::Animator* animator, const std::string& state, const std::string& who);

  private:
    void StartChain(const std::vector<AnimInfo>& list, Callback callback);

    std::vector<AnimInfo> _waitings;
    Callback _callback;
};
