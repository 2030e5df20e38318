/*
 * Finds the renderers once in Start, then in Update pushes the direction into their materials only
 * when it has changed.
 */
#include "framework/core/virtual_light.h"

#include "engine/render/render_records.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector4.h"

void VirtualLight::Start() {
    // Starting from zero makes the first Update with a nonzero direction write it.
    m_preOffset = engine::Vector3();
    m_meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    m_skinMeshRenderer =
        engine::Ref<engine::SkinnedMeshRenderer>(GetComponent<engine::SkinnedMeshRenderer>());
}

void VirtualLight::Update() {
    engine::Transform* target = virtualLightTarget.Get();
    if (target == nullptr) return;
    // normalized is zero at a distance of 1e-5 or less.
    m_offset = (target->position() - transform().position()).normalized();
    if (m_offset == m_preOffset) return;
    Write(m_meshRenderer.Get());
    Write(m_skinMeshRenderer.Get());
    // Set only after a write, so slow drift below the comparison's tolerance adds up until it is
    // written.
    m_preOffset = m_offset;
}

void VirtualLight::Write(engine::Renderer* renderer) const {
    if (renderer == nullptr) return;
    const engine::Vector4 direction(m_offset.x, m_offset.y, m_offset.z, 0.0f);
    for (const engine::Ref<engine::Material>& ref : renderer->sharedMaterials)
        if (engine::Material* material = ref.Get(); material != nullptr && material->HasProperty(kProperty))
            material->SetVector(kProperty, direction);
}
