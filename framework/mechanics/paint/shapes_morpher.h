#pragma once
// ShapesMorpher: morphs its object's mesh from a first shape towards a last one, vertex by vertex, where a
// tool point passes over it (filing a nail, moulding clay). Each vertex has its own progress per axis; the
// position on each axis is interpolated between two or three shapes of the same vertex order.
//
//   morpher._toolRaycastPoint = tool.transform();
//   morpher.Finished = [](ShapesMorpher&) { ShowDone(); };
//
// Contracts:
// - Awake gives the filter the first shape's shared mesh and takes its own instance; Start checks the shapes
//   (at least two, each used one with a mesh of the instance's vertex count, and so the final mesh), builds
//   the tables, sets progress 0 and calls Spawned. Unfit shapes give one console error and the morpher stays
//   idle.
// - Per frame, only with a tool point: manipulate (unless completing by itself; the tool acts while the
//   pointer is held or with IsNotMouse), the release, self-completion from _autocompletePercentage,
//   ProgressChanged every frame, Finished once then OperationStatusChange(false), and the retraction toward
//   finalMesh by clamp(dt * retractionSpeed, 0, 1).
// - MovePoints works in world space through the object's transform. Without a falloff curve nothing is
//   pushed; with a radius <= 0 the curve is read at 0 exactly at the tool point and at 1 elsewhere. With
//   autofinish every progress grows by dt without an upper clamp; the interpolation clamps.
// - Strength per vertex: 5 - 4 * clamp((d - dmin) / (dmax - dmin), 0, 1) over the first-to-last distances,
//   5 for all when dmin equals dmax.
// - Callbacks are code callbacks and may be empty. CompleteNail without a mesh collider warns and still
//   completes.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class ShapesMorpher : public engine::Component {
  public:
    // Callbacks.
    std::function<void(ShapesMorpher&)> Spawned;
    std::function<void(float)> ProgressChanged;
    std::function<void(ShapesMorpher&)> Finished;
    std::function<void(bool)> OperationStatusChange;

    // Authored.
    std::vector<engine::Ref<engine::MeshFilter>> _interpolatedMeshes;
    bool IsNotMouse = false;
    engine::Ref<engine::MeshFilter> finalMesh;
    float _radius = 0;
    float _strength = 0;
    engine::Curve _falloffCurve;  // empty: none
    engine::Ref<engine::Transform> _toolRaycastPoint;
    float _toolVerticalDisplacement = 0;
    float _horizontalStrength = 0;
    float _verticalStrength = 0;
    float _distanceToPowerRatio = 3;
    float _progressToPowerRatio = 1;
    float _autocompletePercentage = 0.9f;
    float _autocompleteSpeed = 0.6f;
    float retractionSpeed = 1;
    bool needRecalNormal = true;
    bool isVibrate = true;

    // Run-time state.
    bool m_curOperationStatus = false;
    std::vector<engine::Vector3> finalMeshPoints;
    std::vector<std::vector<engine::Vector3>> _interpolatedVerticies;
    std::vector<engine::Vector3> _meshVerticies;
    bool _manipulating = false;
    bool _finished = false;
    bool _isAutocompleting = false;
    bool _isComplete = false;
    engine::Ref<engine::Mesh> _mesh;
    engine::Ref<engine::Transform> _transform;
    float _currentManipulateForce = 0;
    std::vector<engine::Vector3> _pointsNormalizedPos;
    engine::Vector3 _lastHitPos;
    float _currentProgress = 0;
    std::vector<float> _distanceToStrength;
    std::vector<int> m_temp;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Reset();
    void EndManipulate();
    void CompleteNail();
    float CalculatePercantage() const;
    float GetVertexInterpolatedPositionX(int vertexIndex, float progress) const;
    float GetVertexInterpolatedPositionY(int vertexIndex, float progress) const;
    float GetVertexInterpolatedPositionZ(int vertexIndex, float progress) const;
    void MovePoints(engine::Vector3 pos, float strength, bool flowing, bool autofinish);
    void ManipulatePoints(engine::Vector3 hitPos, float strenghtFactor);
    void InitDictionaries();

    // The shapes fit and the tables are built.
    bool ready() const { return ready_; }

  private:
    void Manipulate();
    bool CheckShapes();
    float Interpolate(int vertexIndex, float progress, int axis) const;
    void WriteMesh();

    std::vector<char> inTemp_;
    bool ready_ = false;
    bool reportedUnfit_ = false;
};
