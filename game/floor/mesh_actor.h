#pragma once
// MeshActor<A, D, E>: a walking actor animated by a mesh-animation player through MeshAniWrapper, always
// cross-fading with transition 0. The concrete class sets MeshAnimator when it is created; without one the
// actor writes one console error before its first frame and animates through the animator, if any.
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/console.h"
#include "game/floor/mesh_ani_wrapper.h"
#include "game/floor/na_actor.h"

template <class A, class D, class E>
class MeshActor : public NAActor<A, D, E> {
    using Base = NAActor<A, D, E>;

  public:
    using Callback = typename Base::Callback;

    engine::MeshAnimationPlayer* MeshAnimator() const { return _meshAnimator.Get(); }
    void SetMeshAnimator(engine::MeshAnimationPlayer* player) {
        _meshAnimator = engine::Ref<engine::MeshAnimationPlayer>(player);
    }
    ::MeshAniWrapper* MeshAniWrapper() {
        if (!_meshAniWrapper) {
            engine::MeshAnimationPlayer* player = MeshAnimator();
            if (!player) return nullptr;
            _meshAniWrapper = engine::Ref<::MeshAniWrapper>(
                &GameObjectExtention::AddMissingComponent<::MeshAniWrapper>(player->object()));
        }
        return _meshAniWrapper.Get();
    }

    void Start() override {
        if (!MeshAnimator()) engine::Console().Error(this->name() + ": a mesh actor needs a MeshAnimationPlayer");
        Base::Start();
    }
    void PlayAni(const std::string& name, float speed, float normalizedTime, Callback onComplete) override {
        ::MeshAniWrapper* wrapper = MeshAniWrapper();
        if (!wrapper) return Base::PlayAni(name, speed, normalizedTime, std::move(onComplete));
        MeshAnimator()->speed = speed;
        wrapper->Play(name, normalizedTime, std::move(onComplete));
    }
    void CrossAni(const std::string& name, float speed, float normalizedTransitionDuration, float normalizedTime,
                  Callback onComplete) override {
        ::MeshAniWrapper* wrapper = MeshAniWrapper();
        if (!wrapper) return Base::CrossAni(name, speed, normalizedTransitionDuration, normalizedTime, std::move(onComplete));
        MeshAnimator()->speed = speed;
        wrapper->CrossFade(name, 0, normalizedTime, std::move(onComplete));
    }

  protected:
    engine::Ref<engine::MeshAnimationPlayer> _meshAnimator;
    engine::Ref<::MeshAniWrapper> _meshAniWrapper;
};
