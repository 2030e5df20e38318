#pragma once
// Renderer records: mesh, sprite and line renderers with their materials, sorting order, bounds, shadow
// flags and property block, and the mesh filter. Nothing is drawn.
//
//   auto& renderer = obj.AddComponent<engine::MeshRenderer>();
//   renderer.sharedMaterials = {glass};
//   renderer.materials()[0]->SetColor(engine::Color::red);   // this renderer's own copy from now on
//
// Contracts:
// - materials(), on first access, replaces the shared materials with copies that stay this renderer's
//   own (freed with it); later accesses give the same copies. material() is the first of them.
// - MeshFilter::mesh() likewise gives an own copy of the shared mesh on first access.
// - SkinnedMeshRenderer::bones is the ordered bone list (empty slots allowed) that the shared mesh's bone
//   indices and bind poses name; rootBone is the skeleton's root. Both are authored as object paths and
//   remapped by Instantiate.
// - SkinnedMeshRenderer::Bake(into) is linear-blend skinning of the current pose, in the renderer's frame:
//   for each vertex M = sum(w * bones[b].localToWorldMatrix * bindPoses[b]) / sum(w) over the pairs whose
//   bone index names a live bone and a bind pose and whose weight is > 0; the position becomes
//   worldToLocalMatrix * M * v, the normal and the tangent's xyz go through the same matrices as vectors
//   and are renormalised (tangent w kept). A vertex without such a pair, or every vertex of a mesh without
//   weights, keeps the shared mesh's values. `into` receives the result with the shared mesh's uv,
//   colours, index format and sub-meshes through the checked setters (no bone weights, no bind poses), and
//   its bounds are recalculated. Without a shared mesh, `into` is cleared.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;

class Renderer : public Component {
  public:
    ~Renderer() override;

    std::vector<Ref<Material>> sharedMaterials;
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    Bounds bounds;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material) { sharedMaterials = {material}; }
    std::vector<Material*> materials();
    Material* material();

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

  private:
    std::vector<std::unique_ptr<Material>> ownMaterials_;
    bool ownCopies_ = false;
    MaterialPropertyBlock propertyBlock_;
};

class MeshRenderer : public Renderer {};
class Transform;

// A renderer of a skinned mesh: nothing is drawn; Bake gives the skinned pose as a mesh.
class SkinnedMeshRenderer : public Renderer {
  public:
    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    void Bake(Mesh& into) const;
};
// size() is the drawn size: the one set (SetSize, or the authored "size"), else the sprite's bounds size
// (x, y), zero without a sprite. A set size of (0, 0) reads as none set.
class SpriteRenderer : public Renderer {
  public:
    Ref<Sprite> sprite;
    Color color = Color::white;
    Vector2 drawnSize;  // authored as "size"

    Vector2 size() const;
    void SetSize(const Vector2& size) { drawnSize = size; }
};

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
  public:
    std::vector<Vector3> points;  // local unless useWorldSpace
    bool useWorldSpace = false;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    Color color = Color::white;
    float width = 0.1f;

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositions(std::vector<Vector3> p) { points = std::move(p); }
};

class MeshFilter : public Component {
  public:
    ~MeshFilter() override;
    Ref<Mesh> sharedMesh;
    Mesh* mesh();

  private:
    std::unique_ptr<Mesh> ownMesh_;
};

// Renderers, filters, particle systems, liquids and outlines, and the render record asset kinds.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace engine
