#pragma once
// MeshModifierNotRecover: moves its first target under the player's finger and dents where it presses (see
// MeshModifierBase).
//
// Contracts, each physics step, with a main camera (without one nothing happens):
// - When a press begins, and while the pointer is down or moving: a ray from the main camera through the
//   pointer, up to 1000 units on the layer "Plane"; on a hit the first target's object is activated (at the
//   press) and the first target moves to the hit's x and z, keeping its y. Without a target these steps are
//   skipped.
// - With a first target whose object is active: a dent request at every target, in list order. The first
//   target is never deactivated here.
#include "framework/mechanics/paint/mesh_modifier_base.h"

class MeshModifierNotRecover : public MeshModifierBase {
  public:
    void FixedUpdate() override;

  private:
    void FollowPointer(bool activate);
};
