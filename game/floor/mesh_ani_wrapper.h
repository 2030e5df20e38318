#pragma once
// MeshAniWrapper: plays a mesh-animation player's clips with one completion callback, fired once and only
// for the animation asked for last. It sits on the player's object, receives the player's events there and
// listens to its finished notice; destruction clears both.
//
//   wrapper.CrossFade("sit", 0, [this] { Sat(); });
#include <functional>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"

class MeshAniWrapper : public engine::Component {
  public:
    using Callback = std::function<void()>;

    engine::Ref<engine::MeshAnimationPlayer> _animator;
    std::string _aniName;
    Callback _onComplete;

    engine::MeshAnimationPlayer* Player();

    void Play(const std::string& aniName, Callback onComplete);
    void Play(const std::string& aniName, float normalizedTime, Callback onComplete);
    void CrossFade(const std::string& aniName, float normalizedTransitionDuration, Callback onComplete);
    // normalizedTime is not used.
    void CrossFade(const std::string& aniName, float normalizedTransitionDuration, float normalizedTime,
                   Callback onComplete);
    void OnAnimationFinished(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::CallbackToken finishedToken_;
};
