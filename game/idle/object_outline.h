#pragma once
// ObjectOutline: an outline drawn as a shell, the child "outline" that renders a copy of the object's mesh
// with the "outline" material of the bundle "Materials". The copy's normals are welded, so that vertices at
// one position (a mesh split at hard edges) share one normal and the shell does not tear at its corners.
//
//   auto& outline = crate.AddComponent<ObjectOutline>();   // the shell is built when first enabled
//   outline.SetColor(engine::Color::yellow);
//   outline.SetVisible(true);
//
// Contracts:
// - The first OnEnable builds the shell once: zero local pose, unit scale, then Angles; a MeshRenderer
//   without shadows, holding a run-time copy of the material (the loaded asset released with the shell);
//   without the material the geometry is still built. The source is the object's skinned renderer's
//   sharedMesh (its bind pose), else its filter's sharedMesh. OnEnable and OnDisable show and hide it.
// - The setters store their value (SetVisible stores nothing) and, once the shell exists, apply it:
//   "_OutlineColor", "_OutlineSize", the material's renderQueue, the renderer's enabled, local Euler angles.
// - SetMesh(m) destroys the shell's previous mesh and builds a run-time copy of m's vertices, its triangles
//   (every sub-mesh merged into one, in m's index format) and its welded normals; a source without one
//   normal per vertex gets them recalculated first. Without a source the shell has no mesh, with one
//   console warning naming the object.
// - GetVertexKey is "x:y:z" of floor(v × 1000) per axis; FixNormals keeps a running normalised sum per key
//   in vertex order, so later normals weigh more: a, b, c give normalise(normalise(a + b) + c).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"

class ObjectOutline : public engine::Component {
  public:
    struct ObjectPoint {
        engine::Vector3 normal;
    };

    engine::Ref<engine::MeshRenderer> Outline;
    engine::Vector3 Angles;
    engine::Color Color = engine::Color::white;
    float Size = 0.1f;
    int RenderOrder = 2000;
    bool Visible = false;

    void SetMesh(const engine::Mesh* mesh);
    void SetColor(const engine::Color& color);
    void SetSize(float size);
    void SetRenderOrder(int order);
    void SetVisible(bool visible);
    void SetAngles(const engine::Vector3& angles);

    void FixNormals(const std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals);
    static std::string GetVertexKey(const engine::Vector3& v);

    // The shell's current mesh, or none.
    engine::Mesh* shellMesh() const { return shellMesh_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void BuildShell();
    engine::Material* ShellMaterial() const;

    std::unordered_map<std::string, ObjectPoint> _points;
    engine::Ref<engine::SceneObject> shell_;
    engine::Ref<engine::Mesh> shellMesh_;
    engine::Ref<engine::Material> material_;  // the run-time copy
    bool built_ = false;
};
