#pragma once
// AniWrapper: plays animation states on its object's animator with one completion callback. The callback
// fires once, in Update, when the state last asked for has run to normalized time 1; it stays stored after
// that, so a later play with forceComplete may run it again while the new state is still playing. A state
// cut off before it ends never fires unless a later call forces it. Without an animator on its object
// (looked up in Awake) every operation does nothing.
//
//   auto& wrapper = Lum::GameObjectExtention::AddMissingComponent<AniWrapper>(obj);
//   wrapper.Play("open", [this] { OnOpened(); }, false);
//   wrapper.CrossFade("idle", 0.2f, nullptr, false);  // "idle" already current: only the callback changes
#include <functional>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class AniWrapper : public engine::Component {
  public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Animator> m_animator;
    Callback m_complteAni;
    std::string m_curAniName;
    bool m_canCal = false;

    void Play(const std::string& aniName, Callback onComplete, bool forceComplete);
    void Play(const std::string& aniName, Callback onComplete, float speed, bool forceComplete);
    void Play(const std::string& aniName, float normalizedTime, Callback onComplete, bool forceComplete);
    void CrossFade(const std::string& aniName, float normalizedTransitionDuration, float normalizedTime,
                   Callback onComplete, bool forceComplete);
    // Asking again for the current name restarts nothing; the callback is replaced in every case.
    void CrossFade(const std::string& aniName, float normalizedTransitionDuration, Callback onComplete,
                   bool forceComplete);
    // Sets the animator's speed to 0; the callback stays pending.
    void StopPlayAni();
    const std::string& GetCurAniName() const { return m_curAniName; }

    void Awake() override;
    void Update() override;

  private:
    // Runs the pending callback when forced and the running state has not reached its end.
    void ForceCompleteIfAsked(bool forceComplete);
    void Watch(const std::string& aniName, Callback onComplete);
    void RunCallback();
};
