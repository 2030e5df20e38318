/*
 * Switches a character between animation and ragdoll physics, and pushes its bodies with an
 * explosion. Awake collects the bodies, colliders and animator that the other methods use, and
 * Start then puts the character in its animated state.
 */
#include "framework/mechanics/paint/ragdoll_ctrl.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace {

// The routine outlives the call that started it, so it takes its arguments by value and resolves
// self only after the wait, ending quietly if the component has gone.
engine::Routine Explode(engine::Ref<RagdollCtrl> self, engine::Vector3 source, float radius, float force,
                        float upwards) {
    co_await engine::NextFixedStep{};
    RagdollCtrl* me = self.Get();
    if (me == nullptr) co_return;
    for (const engine::Ref<engine::Rigidbody>& ref : me->m_allRigidbodys) {
        if (engine::Rigidbody* body = ref.Get())
            body->AddExplosionForce(force, source, radius, upwards, engine::ForceMode::Impulse);
    }
}

}  // namespace

// The lists are filled only here, so a body or collider added to the hierarchy later is not
// switched or pushed.
void RagdollCtrl::Awake() {
    m_allRigidbodys.clear();
    m_allColliders.clear();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) m_allRigidbodys.emplace_back(*body);
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) m_allColliders.emplace_back(*collider);
    if (engine::Animator* animator = GetComponent<engine::Animator>()) m_ani = *animator;
}

void RagdollCtrl::Start() {
    UseRagdoll(false);
}

// The root object's own collider and body keep their settings; only those on other objects are
// switched.
void RagdollCtrl::UseRagdoll(bool value) {
    if (engine::Animator* animator = m_ani.Get()) animator->SetEnabled(!value);
    const engine::SceneObject* root = &object();
    for (const engine::Ref<engine::Collider>& ref : m_allColliders) {
        engine::Collider* collider = ref.Get();
        if (collider != nullptr && &collider->object() != root) collider->SetEnabled(value);
    }
    for (const engine::Ref<engine::Rigidbody>& ref : m_allRigidbodys) {
        engine::Rigidbody* body = ref.Get();
        if (body != nullptr && &body->object() != root) body->isKinematic = !value;
    }
}

// Does not turn the ragdoll on: after Start the child bodies are kinematic until UseRagdoll(true).
// The root's body, if it has one, is pushed too.
void RagdollCtrl::AddExplosionForce(engine::Vector3 explosionSource, float explosionRadius, float maxForce,
                                    float yModifier) {
    if (!std::isfinite(explosionSource.x) || !std::isfinite(explosionSource.y) || !std::isfinite(explosionSource.z) ||
        !std::isfinite(explosionRadius) || !std::isfinite(maxForce) || !std::isfinite(yModifier)) {
        engine::Console().Error(
            fmt::format("RagdollCtrl.AddExplosionForce on '{}': an argument is not finite; refused", name()));
        return;
    }
    StartRoutine(Explode(engine::Ref<RagdollCtrl>(*this), explosionSource, explosionRadius, maxForce, yModifier));
}
