/*
 * Builds a child object that draws a smoothed copy of a mesh, and keeps its look in step with the
 * stored settings. The first OnEnable runs BuildShell, which makes the renderer and material and
 * then passes the stored fields through the setters. Colour, size, order and angles set before
 * that are only stored. The mesh and material copies belong to this component, which destroys them
 * in SetMesh and OnDestroy.
 */
#include "game/idle/object_outline.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/scalar_math.h"
#include "engine/render/runtime_assets.h"
#include "framework/assets/asset_bundle_manager.h"

using engine::Vector3;

// Snaps a position to a grid with 1000 cells per unit. An x of 0.0015 and one of 0.0019 both give
// 1 and can weld, while 0.0021 gives 2, so close points on either side of a cell border stay
// apart. Flooring takes -0.0005 to -1, not 0.
std::string ObjectOutline::GetVertexKey(const Vector3& v) {
    return fmt::format("{}:{}:{}", engine::math::FloorToInt(v.x * 1000.0f), engine::math::FloorToInt(v.y * 1000.0f),
                       engine::math::FloorToInt(v.z * 1000.0f));
}

void ObjectOutline::FixNormals(const std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    // Both loops index normals by vertex, so lists of different length are left unchanged.
    if (normals.size() != vertices.size()) return;
    _points.clear();
    std::vector<std::string> keys;
    keys.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        keys.push_back(GetVertexKey(vertices[i]));
        auto [it, added] = _points.try_emplace(keys.back(), ObjectPoint{normals[i]});
        // Normals (1,0,0) and (0,1,0) at one position give about (0.71, 0.71, 0); a third,
        // (0,0,1), turns that into about (0.5, 0.5, 0.71).
        if (!added) it->second.normal = (it->second.normal + normals[i]).normalized();
    }
    // Needs a second pass, because a key's normal is final only after the last vertex has been
    // added.
    for (std::size_t i = 0; i < vertices.size(); ++i) normals[i] = _points[keys[i]].normal;
    _points.clear();
}

// Null until the shell has a renderer with a material; the setters then store their value without
// applying it.
engine::Material* ObjectOutline::ShellMaterial() const {
    const engine::MeshRenderer* renderer = Outline.Get();
    return renderer == nullptr ? nullptr : renderer->sharedMaterial();
}

void ObjectOutline::BuildShell() {
    // Set first and never reset, so later enables reuse the shell even if its material did not
    // load.
    built_ = true;
    engine::SceneObject& shell = engine::World::Current().CreateObject("outline", object());
    shell_ = shell;
    engine::Transform& t = shell.transform();
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(Vector3::one);
    t.SetLocalEulerAngles(Angles);
    auto& renderer = shell.AddComponent<engine::MeshRenderer>();
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    Outline = renderer;
    if (std::shared_ptr<Lum::Asset> handle =
            Lum::AssetBundleManager::LoadResource<engine::Material>("Materials", "outline")) {
        if (const auto loaded = engine::RefCast<engine::Material>(handle->asset())) {
            // A copy, so that this outline's colour, size and queue do not change the loaded asset
            // or other outlines.
            engine::Material& copy = engine::RuntimeAssets::CopyMaterial(*loaded);
            material_ = copy;
            renderer.SetSharedMaterial(copy);
        }
        // Outside the type test, so the handle is also tied to the shell when the asset is not a
        // material.
        Lum::AssetBundleManager::AutoReleaseOnDestroy(shell, handle);
    }
    const engine::Mesh* source = nullptr;
    // A skinned renderer without a mesh still falls through to the mesh filter.
    if (const auto* skinned = object().GetComponent<engine::SkinnedMeshRenderer>()) source = skinned->sharedMesh.Get();
    if (source == nullptr)
        if (const auto* filter = object().GetComponent<engine::MeshFilter>()) source = filter->sharedMesh.Get();
    SetMesh(source);
    // The setters come last because they reach the material through the renderer made above.
    SetColor(Color);
    SetSize(Size);
    SetRenderOrder(RenderOrder);
    SetVisible(Visible);
}

void ObjectOutline::SetMesh(const engine::Mesh* mesh) {
    engine::SceneObject* shell = shell_.Get();
    if (shell == nullptr) return;
    auto* filter = shell->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) filter = &shell->AddComponent<engine::MeshFilter>();
    // The old mesh goes before the new source is read, so `mesh` must not be the one shellMesh()
    // returns. Both references are cleared too, so an early return below leaves the filter empty
    // instead of pointing at a destroyed mesh.
    if (engine::Mesh* old = shellMesh_.Get()) engine::DestroyImmediate(*old);
    shellMesh_ = nullptr;
    filter->sharedMesh = nullptr;
    if (mesh == nullptr) {
        engine::Console().Warning(fmt::format("ObjectOutline.SetMesh on {}: no source mesh, the outline stays empty",
                                              object().name()));
        return;
    }
    engine::Mesh& copy = engine::RuntimeAssets::CreateMesh(mesh->name() + "_outline");
    // Set before the triangles, whose indices may need the wider format.
    copy.SetIndexFormat(mesh->indexFormat);
    if (!copy.SetVertices(mesh->vertices) || !copy.SetTriangles(mesh->triangles(), 0)) {
        engine::DestroyImmediate(copy);  // the setter named the fault
        return;
    }
    // Welding works on a copy of the list, so the source mesh keeps its own normals.
    std::vector<Vector3> normals = mesh->normals;
    if (normals.size() != mesh->vertices.size()) {
        copy.RecalculateNormals();
        normals = copy.normals;
    }
    FixNormals(copy.vertices, normals);
    copy.SetNormals(std::move(normals));
    copy.RecalculateBounds();
    shellMesh_ = copy;
    filter->sharedMesh = copy;
}

void ObjectOutline::SetColor(const engine::Color& color) {
    Color = color;
    if (engine::Material* m = ShellMaterial()) m->SetColor("_OutlineColor", color);
}

void ObjectOutline::SetSize(float size) {
    Size = size;
    if (engine::Material* m = ShellMaterial()) m->SetFloat("_OutlineSize", size);
}

void ObjectOutline::SetRenderOrder(int order) {
    RenderOrder = order;
    if (engine::Material* m = ShellMaterial()) m->renderQueue = order;
}

void ObjectOutline::SetVisible(bool visible) {
    // Without a shell this does nothing; the first build reads the Visible field instead.
    if (engine::MeshRenderer* renderer = Outline.Get()) renderer->SetEnabled(visible);
}

void ObjectOutline::SetAngles(const Vector3& angles) {
    Angles = angles;
    if (engine::SceneObject* shell = shell_.Get()) shell->transform().SetLocalEulerAngles(angles);
}

void ObjectOutline::OnEnable() {
    if (!built_) BuildShell();
    // The shell's active flag is separate from the renderer's switch in SetVisible: the outline
    // shows only with both on.
    if (engine::SceneObject* shell = shell_.Get()) shell->SetActive(true);
}

void ObjectOutline::OnDisable() {
    if (engine::SceneObject* shell = shell_.Get()) shell->SetActive(false);
}

void ObjectOutline::OnDestroy() {
    // Both are run-time copies that the asset handle does not cover, so they are destroyed here.
    if (engine::Mesh* mesh = shellMesh_.Get()) engine::DestroyImmediate(*mesh);
    if (engine::Material* material = material_.Get()) engine::DestroyImmediate(*material);
}
