/*
 * Opens and closes a door curtain according to who stands in its doorway. Enter and exit events
 * maintain _stayRoles, LateUpdate removes roles that vanished without an exit, and the list
 * becoming empty starts the closing. All movement goes through ChangeState, which keeps at most
 * one tween running; that tween samples a single closing animation in either direction and its
 * completion sets the rest state.
 */
#include "game/floor/curtain.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/type_registry.h"
#include "framework/core/game_object_extention.h"

bool Curtain::IsRole(const engine::SceneObject& object) {
    // By registered name: the customer and waiter types register themselves with the floor's types.
    const engine::TypeRegistry& types = engine::TypeRegistry::Global();
    // A type that is not registered gives null and is skipped in the test below; with neither
    // registered, no object counts as a role.
    const engine::TypeInfo* customer = types.Find("Customer");
    const engine::TypeInfo* waiter = types.Find("Waiter");
    for (const engine::Component* component : object.components()) {
        const engine::TypeInfo* type = types.TypeOf(*component);
        if (type != nullptr && ((customer != nullptr && type->IsA(*customer)) || (waiter != nullptr && type->IsA(*waiter))))
            return true;
    }
    return false;
}

void Curtain::Start() {
    if (engine::Animator* animator = _animator.Get()) {
        _aniWrapper = engine::Ref<AniWrapper>(GameObjectExtention::AddMissingComponent<AniWrapper>(animator->object()));
    } else {
        engine::Console().Error("Curtain '" + object().name() + "': no animator; the curtain will not move");
    }
    // Comes after the wrapper is set, because showing a state plays through it. _curState starts
    // as Unknown, so an initial Closed is not dismissed as unchanged.
    ChangeState(_initState);
}

void Curtain::ChangeState(EStata state) {
    if (state == _curState || (state == EStata::Opening && _curState == EStata::Opened) ||
        (state == EStata::Closing && _curState == EStata::Closed))
        return;
    // A tween left running would go on sampling over the new state and, on completion, switch to
    // its own rest state.
    KillAniTween();
    _curState = state;
    switch (state) {
        case EStata::Closed:
            PlayRest(_closedAnim, 1.0f);
            break;
        case EStata::Opened:
            PlayRest(_openedAnim, 0.0f);
            break;
        case EStata::Opening:
            // Opening is the closing animation run backwards: with a duration of 0.5 s, the
            // sampled time after 0.1 s is 0.8, while Closing would be at 0.2.
            PlayClosing(1, 0, [this] { ChangeState(EStata::Opened); });
            break;
        case EStata::Closing:
            PlayClosing(0, 1, [this] { ChangeState(EStata::Closed); });
            break;
        case EStata::Unknown:
            break;
    }
}

void Curtain::PlayRest(const std::string& name, float closedTime) {
    if (name.empty()) {
        Sample(closedTime);
        return;
    }
    if (AniWrapper* wrapper = _aniWrapper.Get()) wrapper->Play(name, nullptr, 1.0f, false);
}

void Curtain::Sample(float normalizedTime) {
    // Stops the animator's own playback, so the pose stays at the sampled time until the next
    // sample.
    if (engine::Animator* animator = _animator.Get()) animator->speed = 0;
    if (AniWrapper* wrapper = _aniWrapper.Get()) wrapper->Play(_closingAnim, normalizedTime, nullptr, false);
}

void Curtain::PlayClosing(float from, float to, std::function<void()> callback) {
    KillAniTween();
    // The update step checks this reference, but the completion callbacks from ChangeState hold a
    // plain this, which is why OnDestroy has to kill the tween.
    const engine::Ref<Curtain> self(*this);
    _aniTween = engine::tween::Value(from, to, _closingDuration,
                                     [self](float t) {
                                         if (Curtain* curtain = self.Get()) curtain->Sample(t);
                                     })
                    .SetEase(engine::tween::Ease::Linear)
                    .SetTarget(engine::Ref<engine::Object>(object()))
                    .OnComplete(std::move(callback));
}

void Curtain::KillAniTween() {
    if (_aniTween) _aniTween.Kill(false);
    _aniTween = engine::tween::Tween();
}

void Curtain::OnRoleEnter(engine::Ref<engine::SceneObject> role) {
    const engine::SceneObject* object = role.Get();
    if (object == nullptr || !IsRole(*object)) return;
    // Listed once however often it enters, so one exit is enough to remove it.
    if (std::find(_stayRoles.begin(), _stayRoles.end(), role) == _stayRoles.end()) _stayRoles.push_back(role);
    ChangeState(EStata::Opening);
}

void Curtain::OnRoleExit(engine::Ref<engine::SceneObject> role) {
    auto it = std::find(_stayRoles.begin(), _stayRoles.end(), role);
    if (role.Get() == nullptr || it == _stayRoles.end()) return;
    _stayRoles.erase(it);
    if (_stayRoles.empty()) ChangeState(EStata::Closing);
}

void Curtain::LateUpdate() {
    // Without this return, a curtain that starts out Opened with nobody in the doorway would be
    // closed at once.
    if (_stayRoles.empty()) return;
    // Runs backwards so that erasing an element does not shift those still to be checked.
    // OnRoleExit ignores a role already gone, so such roles are removed here.
    for (std::size_t i = _stayRoles.size(); i-- > 0;) {
        const engine::SceneObject* role = _stayRoles[i].Get();
        if (role == nullptr || !role->activeInHierarchy())
            _stayRoles.erase(_stayRoles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (_stayRoles.empty()) ChangeState(EStata::Closing);
}

void Curtain::OnDestroy() {
    KillAniTween();
}
