#pragma once
// MeshModifier: dents its mesh at every target on each physics step (see MeshModifierBase).
#include "framework/mechanics/paint/mesh_modifier_base.h"

class MeshModifier : public MeshModifierBase {
  public:
    void FixedUpdate() override;
};
