#include "framework/tween/ani_wrapper.h"

#include <utility>

#include "engine/core/scene_object.h"

void AniWrapper::Awake() {
    m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void AniWrapper::RunCallback() {
    if (!m_complteAni) return;
    // The callback may replace itself by starting another play: run a copy.
    Callback callback = m_complteAni;
    callback();
}

void AniWrapper::ForceCompleteIfAsked(bool forceComplete) {
    // Read before the new play replaces the running state.
    if (forceComplete && m_animator->CurrentState(0).normalizedTime < 1.0f) RunCallback();
}

void AniWrapper::Watch(const std::string& aniName, Callback onComplete) {
    m_complteAni = std::move(onComplete);
    m_curAniName = aniName;
    m_canCal = true;
}

void AniWrapper::Play(const std::string& aniName, Callback onComplete, bool forceComplete) {
    if (!m_animator) return;
    ForceCompleteIfAsked(forceComplete);
    if (!m_animator) return;
    Watch(aniName, std::move(onComplete));
    m_animator->Play(aniName);
}

void AniWrapper::Play(const std::string& aniName, Callback onComplete, float speed, bool forceComplete) {
    if (!m_animator) return;
    ForceCompleteIfAsked(forceComplete);
    if (!m_animator) return;
    Watch(aniName, std::move(onComplete));
    m_animator->speed = speed;
    m_animator->Play(aniName);
}

void AniWrapper::Play(const std::string& aniName, float normalizedTime, Callback onComplete,
                      bool forceComplete) {
    if (!m_animator) return;
    ForceCompleteIfAsked(forceComplete);
    if (!m_animator) return;
    Watch(aniName, std::move(onComplete));
    m_animator->Play(aniName, 0, normalizedTime);
}

void AniWrapper::CrossFade(const std::string& aniName, float normalizedTransitionDuration,
                           float normalizedTime, Callback onComplete, bool forceComplete) {
    if (!m_animator) return;
    ForceCompleteIfAsked(forceComplete);
    if (!m_animator) return;
    Watch(aniName, std::move(onComplete));
    m_animator->CrossFade(aniName, normalizedTransitionDuration, 0, normalizedTime);
}

void AniWrapper::CrossFade(const std::string& aniName, float normalizedTransitionDuration,
                           Callback onComplete, bool forceComplete) {
    if (!m_animator) return;
    ForceCompleteIfAsked(forceComplete);
    if (!m_animator) return;
    if (aniName != m_curAniName) {
        m_curAniName = aniName;
        m_animator->CrossFade(aniName, normalizedTransitionDuration);
        m_canCal = true;
    }
    m_complteAni = std::move(onComplete);
}

void AniWrapper::StopPlayAni() {
    if (m_animator) m_animator->speed = 0.0f;
}

void AniWrapper::Update() {
    if (!m_canCal || !m_animator) return;
    const engine::AnimatorStateInfo state = m_animator->CurrentState(0);
    if (state.normalizedTime >= 1.0f && state.shortNameHash == engine::Animator::NameHash(m_curAniName)) {
        m_canCal = false;
        RunCallback();
    }
}
