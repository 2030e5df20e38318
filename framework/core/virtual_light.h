#pragma once
// VirtualLight: a fake light direction for materials. Each frame, while a target is set, the direction from
// this object to the target goes into the vector property "_MainLightDirection" (w = 0) of every shared
// material, of the mesh and skinned mesh renderers on this object, that declares it. A direction equal to
// the last one written (approximately) writes nothing.
//
//   auto& light = character.AddComponent<VirtualLight>();
//   light.virtualLightTarget = sun.transform();
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class VirtualLight : public engine::Component {
  public:
    static constexpr const char* kProperty = "_MainLightDirection";

    engine::Ref<engine::Transform> virtualLightTarget;
    engine::Ref<engine::MeshRenderer> m_meshRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> m_skinMeshRenderer;
    engine::Vector3 m_offset;
    engine::Vector3 m_preOffset;

    void Start() override;
    void Update() override;

  private:
    void Write(engine::Renderer* renderer) const;
};
