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
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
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
// A renderer of a skinned mesh: no bones are simulated; it carries materials like the others.
class SkinnedMeshRenderer : public Renderer {
  public:
    Ref<Mesh> sharedMesh;
};
class SpriteRenderer : public Renderer {
  public:
    Ref<Sprite> sprite;
    Color color = Color::white;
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
