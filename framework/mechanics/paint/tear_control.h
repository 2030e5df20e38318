#pragma once
// TearControl: curls registered paper meshes away from a fold line of fixed direction as a progress goes
// from 0 to 1; a vertex on the moving side turns about the line by an angle proportional to its distance.
//
//   control.AddMesh(stripFilter);
//   control.Tear(1);                        // deformed once in the next Update
//
// Contracts:
// - The angle is GetAngleValue(progress) x d degrees, d the full 3-D distance from the line, negated with
//   isReverse. Vertices on the line or on the staying side keep their captured position exactly.
// - Tear and OnProgressChanged clamp the progress to 0..1; a non-finite progress is refused with a console
//   error, changing nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class TearControl : public engine::Component {
  public:
    struct TearMesh {
        engine::Ref<engine::MeshFilter> filter;  // authored
        engine::Ref<engine::Transform> root;
        engine::Ref<engine::Mesh> mesh;
        std::vector<engine::Vector3> orginPositions;
        std::vector<engine::Vector3> newPositions;
        bool broken = false;  // its mesh held a non-finite position
    };

    // Authored.
    std::vector<TearMesh> tearMeshs;
    engine::Curve angleCurve{{0, 0}, {1, 1}};
    float angleFrom = 0;
    float angleTo = 180;
    bool isReverse = false;
    engine::Curve lineCurve{{0, 0}, {1, 1}};
    float lineFrom = 0;
    float lineTo = 5;
    float direction = 0;
    float progress = 0;

    // Run-time state.
    bool isDirty = false;
    std::vector<engine::Vector3> linePoints{{0, 0, 1}, {0, 0, -1}};

    void Update() override;

    void Tear(float value);
    void OnProgressChanged();
    void AddMesh(engine::MeshFilter& meshFilter);
    float GetLineValue(float value) const;
    float GetAngleValue(float value) const;
    void CalculateLinePoints(float value);
    static engine::Vector3 Point2LineVec(const engine::Vector3& targetPoint, const engine::Vector3& lstart,
                                         const engine::Vector3& lend);
    static bool IsVertexOnMarkLineRight(const engine::Vector3& vertex, const engine::Vector3& lstart,
                                        const engine::Vector3& lend);

    // Initialises what is not yet captured and deforms every registered mesh now.
    void Deform();
};
