#pragma once
// engine::Rigidbody: a record of a body's physics settings. Nothing integrates it: the game reads and
// writes its fields and checks its presence; impulses change its velocity at once.
//
//   auto& body = limb.AddComponent<engine::Rigidbody>();
//   body.SetMass(2);
//   body.AddExplosionForce(10, centre, 5, 1, engine::ForceMode::Impulse);
//
// Contracts:
// - mass defaults to 1. SetMass refuses a value that is not positive and finite (console error, unchanged);
//   an authored mass of that kind reads 1 from Awake on, with a console error.
// - AddExplosionForce(force, centre, radius, upwardsModifier, Impulse): a kinematic body is unaffected; with
//   p the body's world position and r = |p - centre|, a body beyond a positive radius is unaffected; the
//   falloff is w = 1 - r / radius (1 when radius <= 0); the direction is normalised(p - (centre -
//   (0, upwardsModifier, 0))), or up when that is zero; velocity += direction * force * w / mass at once.
//   A non-finite argument, or a mass that is not positive and finite, is refused with a console error.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

enum class ForceMode { Impulse };

class Rigidbody : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity;
    float mass = 1;

    void Awake() override;
    bool SetMass(float value);
    void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                           ForceMode mode = ForceMode::Impulse);
};

}  // namespace engine
