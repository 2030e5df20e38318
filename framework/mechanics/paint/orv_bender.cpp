/*
 * Bends a mesh by wrapping a snapshot of its vertices around a circle and writing the result back
 * through the filter. Awake takes the snapshot and sets the filter reference that Bending tests,
 * so nothing bends until it has succeeded. Update and BendObjectByValue both lead to Bending, and
 * updateEveryFrame decides which of them triggers it.
 */
#include "framework/mechanics/paint/orv_bender.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "framework/mechanics/paint/fold_line.h"

void OrvBender::Awake() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    engine::Mesh* mesh = filter->mesh();
    if (!FoldLine::AllFinite(mesh->vertices)) {
        engine::Console().Error(fmt::format("OrvBender.Awake on '{}': mesh '{}' holds a non-finite position; left alone",
                                            name(), mesh->name()));
        return;
    }
    // Set after the finite check, so a non-null reference also tells Bending that the snapshot is
    // usable.
    m_meshFilter = *filter;
    m_originalVertices = mesh->vertices;
    m_workingVertices = m_originalVertices;
}

void OrvBender::Update() {
    if (updateEveryFrame && m_meshFilter.Get() != nullptr) Bending();
}

void OrvBender::BendObjectByValue(float entry) {
    if (!std::isfinite(entry)) {
        engine::Console().Error(
            fmt::format("OrvBender.BendObjectByValue on '{}': value {} is not finite; refused", name(), entry));
        return;
    }
    bendValue = entry;
    if (!updateEveryFrame) Bending();
}

void OrvBender::Bending() {
    engine::MeshFilter* filter = m_meshFilter.Get();
    if (filter == nullptr) return;
    if (!std::isfinite(bendValue)) {
        engine::Console().Error(fmt::format("OrvBender.Bending on '{}': bend value {} is not finite; nothing bent",
                                            name(), bendValue));
        return;
    }
    m_workingVertices.resize(m_originalVertices.size());
    for (std::size_t i = 0; i < m_originalVertices.size(); ++i)
        m_workingVertices[i] = BendVertex(m_originalVertices[i], bendValue);
    engine::Mesh* mesh = filter->mesh();
    // Normals derive from the new positions, so they wait until the setter has accepted them.
    if (mesh->SetVertices(m_workingVertices) && recalculateNormals) mesh->RecalculateNormals();
}

engine::Vector3 OrvBender::BendVertex(const engine::Vector3& v, float val) const {
    if (val == 0 || (v.y < 0 && !mirrored)) return v;
    // r is the signed radius; the early return keeps 0 out of this division. With direction Y and
    // val 0.5, r is 2 and the point (0, 3.1416, 0) gets phi = pi, so it lands on (-2, 2, 0), a
    // quarter turn.
    const float r = 1 / val;
    switch (ppBendDirection) {
        case Direction_::X: {
            const float phi = v.z * val + 1.5707964f;
            return {(v.x + r) * std::sin(phi) - r, v.y, (v.x + r) * -std::cos(phi)};
        }
        case Direction_::Y: {
            const float phi = v.y * val + 1.5707964f;
            return {(v.x + r) * std::sin(phi) - r, (v.x + r) * -std::cos(phi), v.z};
        }
        case Direction_::Z: {
            const float phi = v.x * val + 1.5707964f;
            return {(v.z + r) * -std::cos(phi), v.y, (v.z + r) * std::sin(phi) - r};
        }
    }
    return v;
}
