#pragma once
// RagdollCtrl: on a character's root, switches between animated and ragdoll mode and throws every rigid
// body of the character with an explosion impulse.
//
// Contracts:
// - Awake collects the rigid bodies and colliders of the object and its active children (the root's own
//   included) and the object's animator; Start calls UseRagdoll(false).
// - UseRagdoll(value): the animator is disabled for ragdoll mode and enabled otherwise; colliders not on the
//   root object are enabled for ragdoll mode and disabled otherwise; bodies not on the root object are made
//   non-kinematic for ragdoll mode and kinematic otherwise. The root's own stay as they are.
// - AddExplosionForce takes effect on the next fixed step: every collected body still alive, the root's
//   included, in collection order, gets Rigidbody::AddExplosionForce in impulse mode. Non-finite arguments
//   are refused with a console error.
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class RagdollCtrl : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Rigidbody>> m_allRigidbodys;
    std::vector<engine::Ref<engine::Collider>> m_allColliders;
    engine::Ref<engine::Animator> m_ani;

    void Awake() override;
    void Start() override;

    void UseRagdoll(bool value);
    void AddExplosionForce(engine::Vector3 explosionSource, float explosionRadius, float maxForce, float yModifier);
};
