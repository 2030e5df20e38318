/*
 * Copies an animated mesh into m_mesh on a frame count or on request, with both ways ending in
 * Bake.
 */
#include "framework/mechanics/paint/dynamic_mesh_collider.h"

#include "engine/core/world.h"
#include "engine/render/runtime_assets.h"

void DynamicMeshCollider::Awake() {
    m_mesh = engine::RuntimeAssets::CreateMesh(name() + " (baked)");
}

void DynamicMeshCollider::Update() {
    if (isManually) return;
    ++m_curFrame;
    // With refreshRate 3, bakes fall on updates 3, 6 and 9.
    if (m_curFrame >= refreshRate) {
        m_curFrame = 0;
        Bake();
    }
}

void DynamicMeshCollider::OnDestroy() {
    if (engine::Mesh* mesh = m_mesh.Get()) engine::Destroy(*mesh);
}

// A call leaves m_curFrame as it is, so the next counted bake keeps its frame.
void DynamicMeshCollider::UpdateManually() {
    Bake();
}

void DynamicMeshCollider::Bake() {
    engine::SkinnedMeshRenderer* renderer = smr.Get();
    engine::Mesh* mesh = m_mesh.Get();
    if (renderer == nullptr || mesh == nullptr) return;
    renderer->Bake(*mesh);
    if (engine::MeshCollider* collider = meshCollider.Get()) collider->sharedMesh = m_mesh;
}
