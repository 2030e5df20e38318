/*
 * Ties one pending callback to one animation name. Play and CrossFade store both and then start
 * the player; the player's finished notice comes back through OnAnimationFinished, which compares
 * names before calling. A new request replaces the pending callback without calling it.
 */
#include "game/floor/mesh_ani_wrapper.h"

#include "engine/core/scene_object.h"

engine::MeshAnimationPlayer* MeshAniWrapper::Player() {
    if (!_animator) _animator = engine::Ref<engine::MeshAnimationPlayer>(GetComponent<engine::MeshAnimationPlayer>());
    return _animator.Get();
}

void MeshAniWrapper::Awake() {
    engine::MeshAnimationPlayer* player = Player();
    if (!player) return;
    player->eventReceiver = engine::Ref<engine::SceneObject>(&object());
    // The handler holds a reference rather than the bare pointer, so a notice that arrives after
    // the wrapper is gone does nothing.
    engine::Ref<MeshAniWrapper> self(this);
    finishedToken_ = player->finished.Add([self](const std::string& name) {
        if (MeshAniWrapper* wrapper = self.Get()) wrapper->OnAnimationFinished(name);
    });
}

void MeshAniWrapper::OnDestroy() {
    if (engine::MeshAnimationPlayer* player = _animator.Get()) {
        player->eventReceiver = nullptr;
        player->finished.Remove(finishedToken_);
    }
    finishedToken_ = {};
}

void MeshAniWrapper::Play(const std::string& aniName, Callback onComplete) { Play(aniName, -1, std::move(onComplete)); }

void MeshAniWrapper::Play(const std::string& aniName, float normalizedTime, Callback onComplete) {
    // Name and callback are stored before the player starts, so a notice raised during the call
    // already finds them.
    _aniName = aniName;
    _onComplete = std::move(onComplete);
    if (engine::MeshAnimationPlayer* player = Player()) player->Play(aniName, normalizedTime);
}

void MeshAniWrapper::CrossFade(const std::string& aniName, float normalizedTransitionDuration, Callback onComplete) {
    _aniName = aniName;
    _onComplete = std::move(onComplete);
    if (engine::MeshAnimationPlayer* player = Player()) player->CrossFade(aniName, normalizedTransitionDuration);
}

void MeshAniWrapper::CrossFade(const std::string& aniName, float normalizedTransitionDuration, float,
                               Callback onComplete) {
    CrossFade(aniName, normalizedTransitionDuration, std::move(onComplete));
}

void MeshAniWrapper::OnAnimationFinished(const std::string& name) {
    if (_aniName.empty() || _aniName != name) return;
    // The callback is moved out before it runs, because it may start another animation and store a
    // new callback, which clearing afterwards would wipe out. A repeated notice for the same name
    // finds nothing left to call.
    Callback callback = std::move(_onComplete);
    _onComplete = nullptr;
    if (callback) callback();
}
