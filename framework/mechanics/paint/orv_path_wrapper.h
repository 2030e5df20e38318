#pragma once
// OrvPathWrapper: a mesh swept along the OrvPathMagic path of the same object: a rectangular bar or a tube
// of `sides` faces through the path's 100 samples, optionally turned, twisted, swollen by a curve, mitred
// at corners and closed by caps, with texture coordinates by one of three methods.
//
//   auto& bar = path.object().AddComponent<OrvPathWrapper>();   // with a MeshFilter and a MeshRenderer
//   bar.isRectangle = false;
//   bar.sides = 12;
//   bar.ManualUpdate();                 // or let LateUpdate rebuild when the path or a setting changed
//
// Contracts:
// - A rebuild is ParamConstraints then UpdateMesh; its mesh is handed to the filter at the next Update, and
//   the mesh it replaces is destroyed then (so one path mesh is alive however often it rebuilds). A mesh
//   built and superseded before it was handed over is destroyed at once.
// - LateUpdate rebuilds when the path's waypoints (positions, tangents, count, loop) or a setting differ
//   from those of the last build; otherwise nothing is built.
// - The sweep samples the path and its frames once per rebuild. Strips S0, S1, S1, ..., S(Z-1), S(Z-1), S0
//   of 2n - 2 vertices each, then with `cap` the last and the first sections (fans that ignore `flip`).
//   A corner is carried from sample to sample onto the plane through the sample across its tangent; where
//   no direction is left, or the segment runs along that plane (|d·T| < 1e-6), the corner stays.
// - A path of fewer than two waypoints gives an empty mesh. Indices are 16-bit unless the vertex count
//   exceeds 65,535. The mesh is named "{object}_SplineMesh" and its bounds fitted. All writes go through
//   the mesh's checked setters.
// - The cap angle adds CapUVTile.x as it stands (radians).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/paint/orv_path_magic.h"

class OrvPathWrapper : public engine::Component {
  public:
    bool isRectangle = true;
    bool cap = true;
    bool flip = false;
    int sides = 4;
    engine::Vector2 rectSize{1, 2};
    float tubeRadius = 1;
    bool centerPivot = true;
    bool smooth = false;
    bool cornerCorrection = false;
    float rotate = 0;
    float twist = 0;
    engine::Curve radiusAdCurve;
    float curveMultiply = 1;
    bool onlyDisplaceTopVertex = false;
    engine::Ref<engine::Material> mat;
    int UVmethod = 1;
    engine::Vector2 UVTile{1, 1};
    engine::Vector2 UVOffset{0, 0};
    engine::Vector2 CapUVTile{0, 1};

    engine::Ref<engine::Mesh> newMesh;
    engine::Ref<engine::MeshRenderer> renderComp;
    engine::Ref<engine::MeshFilter> meshFilterComp;
    engine::Ref<OrvPathMagic> pathMagic;
    bool updateFlag = false;

    void ManualUpdate();
    void ParamConstraints();
    void UpdateMesh();
    // The sweep's steps over the samples of the current rebuild; the lists are filled.
    void CalcVertex(std::vector<engine::Vector3>& vertices);
    void CalcUV(const std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs);
    void CalcTriangle(std::vector<int>& triangles);
    void CalcNormal(const std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals);
    void PivotAdjust(std::vector<engine::Vector3>& vertices);

    // The mesh the filter shows, or none.
    engine::Mesh* shownMesh() const { return shown_.Get(); }
    int rebuildCount() const { return rebuilds_; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Sample();
    std::vector<std::uint32_t> BuildKey() const;

    // Samples and frames of the current rebuild.
    std::vector<engine::Vector3> points_, normals_, tangents_, bitangents_;
    std::vector<engine::Vector3> firstSection_, lastSection_;
    std::vector<engine::Vector3> vertices_, meshNormals_;
    std::vector<engine::Vector2> uvs_;
    std::vector<int> triangles_;
    std::vector<std::uint32_t> lastKey_;
    bool built_ = false;
    engine::Ref<engine::Mesh> shown_;
    int rebuilds_ = 0;
};
