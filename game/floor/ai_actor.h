#pragma once
// AIActor<A, D, E>: an actor of the bar floor: a state machine stepped each frame over the attribute
// component D on the same object, animation through the animator, turning and input-driven movement.
//
//   class Player : public NAActor<Player, PlayerAttributes, EPlayerState> {
//       void Awake() override { NAActor::Awake(); SetAI(std::make_unique<AIType>(this)); ... }
//   };
//
// - Start enters initState (an unregistered one throws the state machine's error, logged by the lifecycle
//   guard; the actor stays without a state). Update: UpdateBeforeAI, the state's Execute, UpdateAfterAI.
// - Turning uses the frame's deltaTime, whatever is passed, with Vector3::RotateTowards.
// - Attributes(), the animator's AniWrapper and the other lookups are remembered as Refs and looked up
//   again whenever they read null.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/core/game_object_extention.h"
#include "framework/tween/ani_wrapper.h"
#include "game/floor/ai_base.h"

template <class A, class D, class E>
class AIActor : public engine::Component {
  public:
    using AttributesType = D;
    using StateType = E;
    using AIType = AIBase<A, D, E>;
    using Callback = std::function<void()>;

    static constexpr float kDegToRad = 0.017453292519943295f;

    E initState{};

    D* Attributes() {
        if (!_attributes) _attributes = engine::Ref<D>(GetComponent<D>());
        return _attributes.Get();
    }
    engine::Animator* Animator() const { return _animator.Get(); }
    void SetAnimator(engine::Animator* animator) { _animator = engine::Ref<engine::Animator>(animator); }
    ::AniWrapper* AniWrapper() {
        if (!_aniWrapper) {
            engine::Animator* animator = Animator();
            if (!animator) return nullptr;
            _aniWrapper = engine::Ref<::AniWrapper>(
                &GameObjectExtention::AddMissingComponent<::AniWrapper>(animator->object()));
        }
        return _aniWrapper.Get();
    }
    AIType* AI() const { return _ai.get(); }
    void SetAI(std::unique_ptr<AIType> ai) { _ai = std::move(ai); }
    A* Self() { return static_cast<A*>(this); }

    // 1-3: set-up when created, before the first frame, the frame step.
    void Awake() override {}
    void Start() override {
        if (_ai) _ai->ChangeState(initState);
    }
    void Update() override {
        UpdateBeforeAI();
        if (_ai) _ai->FSMUpdate();
        UpdateAfterAI();
    }
    // 4-5.
    virtual void PlayAni(const std::string& name, float speed, float normalizedTime, Callback onComplete) {
        if (::AniWrapper* wrapper = AniWrapper()) {
            Animator()->speed = speed;
            wrapper->Play(name, normalizedTime, std::move(onComplete), false);
        }
    }
    virtual void CrossAni(const std::string& name, float speed, float normalizedTransitionDuration,
                          float normalizedTime, Callback onComplete) {
        if (::AniWrapper* wrapper = AniWrapper()) {
            Animator()->speed = speed;
            wrapper->CrossFade(name, normalizedTransitionDuration, normalizedTime, std::move(onComplete), false);
        }
    }
    // 6-8.
    virtual void OnIdle() {
        if (D* attributes = Attributes()) CrossAni(attributes->idleAnim, 1, 0.1f, 0, nullptr);
    }
    virtual void OnMove() {
        if (D* attributes = Attributes()) CrossAni(attributes->moveAnim, attributes->MoveSpeedCof(), 0.1f, 0, nullptr);
    }
    virtual void MoveVelocity(const engine::Vector3& velocity) { (void)velocity; }
    // 9: a yaw-only rotation, the yaw of looking along `direction` in [0, 360); vertical gives yaw 0.
    virtual void TurnDirection(const engine::Vector3& direction) {
        float yaw = 0;
        if (direction.x * direction.x + direction.z * direction.z >= 1e-12f) {
            yaw = engine::Quaternion::LookRotation(direction, engine::Vector3::up).eulerAngles().y;
            yaw = std::fmod(yaw, 360.0f);
            if (yaw < 0) yaw += 360.0f;
            if (yaw >= 360.0f) yaw = 0;
        }
        transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    }
    // 10.
    virtual void InputToMove(float deltaTime, const engine::Vector3& forward, const engine::Vector3& right,
                             float& speed, engine::Vector3& direction, bool ifIgnorePower) {
        (void)deltaTime;
        D* attributes = Attributes();
        if (!attributes || !attributes->IfInputMoving()) return;
        const float dt = engine::Time().deltaTime();
        const engine::Vector2 input = attributes->moveInput;
        const float power = ifIgnorePower ? 1.0f : std::min(input.magnitude(), 1.0f);
        const float factor = std::clamp(attributes->MoveSpeedSmoothing() * dt, 0.0f, 1.0f);
        speed = speed + (power * attributes->MoveSpeed() - speed) * factor;
        direction = right * input.x + forward * input.y;
        if (direction.sqrMagnitude() < 1e-10f) return;
        const engine::Vector3 turned = engine::Vector3::RotateTowards(
            transform().forward(), direction, power * attributes->RotateSpeed() * dt * kDegToRad, 1000.0f);
        direction = turned.normalized();
    }
    // 11.
    virtual void TurnToDirection(float deltaTime, const engine::Vector3& direction) {
        (void)deltaTime;
        if (direction.sqrMagnitude() < 1e-10f) return;
        D* attributes = Attributes();
        const float rotateSpeed = attributes ? attributes->RotateSpeed() : 0.0f;
        const engine::Vector3 turned = engine::Vector3::RotateTowards(
            transform().forward(), direction, rotateSpeed * engine::Time().deltaTime() * kDegToRad, 1000.0f);
        TurnDirection(turned.normalized());
    }
    // 12-13.
    virtual void UpdateBeforeAI() {}
    virtual void UpdateAfterAI() {}

    // Turns towards `direction` laid flat, then reports whether the facing is within 0.5 degrees of it on
    // the level plane. Actors turn by yaw only, so a pitched target could never be met otherwise; a
    // direction with no level part (shorter than 1e-5) counts as settled at once.
    bool SettleTowards(float dt, const engine::Vector3& direction) {
        const engine::Vector3 level(direction.x, 0, direction.z);
        if (level.magnitude() < 1e-5f) return true;
        TurnToDirection(dt, level);
        const engine::Vector3 forward = transform().forward();
        const double fx = forward.x, fz = forward.z, dx = level.x, dz = level.z;
        const double lengths = std::sqrt(fx * fx + fz * fz) * std::sqrt(dx * dx + dz * dz);
        if (lengths < 1e-15) return true;
        const double cosine = std::clamp((fx * dx + fz * dz) / lengths, -1.0, 1.0);
        return std::acos(cosine) * (180.0 / 3.14159265358979323846) <= 0.5;
    }

  protected:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<::AniWrapper> _aniWrapper;
    engine::Ref<D> _attributes;
    std::unique_ptr<AIType> _ai;
};
