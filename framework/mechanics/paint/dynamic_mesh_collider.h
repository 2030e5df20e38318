#pragma once
// DynamicMeshCollider: bakes the pose of a skinned mesh renderer into a run-time mesh and hands it to a
// mesh collider, every refreshRate frames or on demand, so that raycasts follow the animated shape.
//
// Contracts:
// - Awake makes m_mesh, an empty run-time mesh of the World (freed with it or with this component).
// - Unless isManually, each Update counts a frame; at refreshRate (or above) the count returns to 0 and a
//   bake runs: the first on frame 10 by default, every frame for a rate <= 1.
// - A bake is smr->Bake(*m_mesh), then meshCollider->sharedMesh = m_mesh again (the collider rebuilds at
//   its next query). Without smr nothing happens; without a collider it only bakes.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class DynamicMeshCollider : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::SkinnedMeshRenderer> smr;
    engine::Ref<engine::MeshCollider> meshCollider;
    int refreshRate = 10;
    bool isManually = false;

    // Run-time state.
    engine::Ref<engine::Mesh> m_mesh;
    int m_curFrame = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateManually();

  private:
    void Bake();
};
