#pragma once
// engine::Rigidbody: a record of a body's physics settings. Nothing integrates it: the game reads and
// writes its fields and checks its presence.
//
//   auto& body = drink.AddComponent<engine::Rigidbody>();
//   body.isKinematic = true;
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity;
};

}  // namespace engine
