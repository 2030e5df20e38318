#pragma once
// PaperScrollControl: peels (tear mode) or rolls (scroll mode) registered paper meshes from a fold line
// that moves across the control's local XZ plane with a progress of 0..1. Thickness runs along local y.
//
//   control.AddMesh(paperFilter);          // captured on the next frame
//   control.Scroll(0.4f);                  // deformed once in the next Update
//
// Contracts:
// - Every deformation starts again from the captured positions, so a repeated Scroll(p) writes the same
//   positions bit for bit; vertices on the staying side keep their captured position exactly.
// - Scroll and the progress clamp to 0..1. A non-finite progress or direction is refused with a console
//   error, changing nothing. OnProgressChanged clears the forward angle.
// - The roll radius is at least 0.01, the line factor is clamped to 0..1, the thickness at least 0.001.
// - Tear mode with a tear angle of 0 bends nothing (the limit of the bend as the angle shrinks); in scroll
//   mode a half-turn term that is not finite counts as 0, so a shrink of 0 leaves the vertex on its last
//   circle instead of making it NaN.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class PaperScrollControl : public engine::Component {
  public:
    enum class EScrollMode { Tear = 0, Scroll = 1 };

    struct ScrollMesh {
        engine::Ref<engine::MeshFilter> filter;  // authored
        engine::Ref<engine::Transform> root;
        engine::Ref<engine::Mesh> mesh;
        std::vector<engine::Vector3> orginPositions;
        std::vector<engine::Vector3> newPositions;
        bool broken = false;  // its mesh held a non-finite position
    };

    // Authored.
    std::vector<ScrollMesh> scrollMeshs;
    EScrollMode scrollMode = EScrollMode::Tear;
    float tearAngle = 75;
    float scrollShrink = 0.9f;
    engine::Curve radiusCurve{{0, 1}, {1, 1}};
    float meshThickness = 1;
    engine::Curve lineCurve{{0, 0}, {1, 1}};
    float lineFrom = 0;
    float lineTo = 5;
    engine::Curve dirCurve{{0, 1}, {1, 1}};
    float progress = 0;

    // Run-time state.
    bool isDirty = false;
    bool isForward = false;
    float dirForward = 0;
    std::vector<engine::Vector3> linePoints{{0, 0, 1}, {0, 0, -1}};

    void Update() override;

    void Scroll(float value, bool forward = false, float direction = 0);
    void OnProgressChanged();
    void AddMesh(engine::MeshFilter& meshFilter);
    float GetProgress() const { return progress; }
    float GetDirValue(float value, bool forward) const;
    float GetLineValue(float value) const;
    float GetScrollRadius(float value) const;
    void CalculateLinePoints(float dir, float value);
    static engine::Vector3 Point2LineVec(const engine::Vector3& targetPoint, const engine::Vector3& lstart,
                                         const engine::Vector3& lend);
    static bool IsVertexOnMarkLineRight(const engine::Vector3& vertex, const engine::Vector3& lstart,
                                        const engine::Vector3& lend);

    // Initialises what is not yet captured and deforms every registered mesh now.
    void Deform();

  private:
    engine::Vector3 TearVertex(const engine::Vector3& p, float t, float radius) const;
    engine::Vector3 ScrollVertex(const engine::Vector3& p, float t, float radius) const;

    // Of the current deformation.
    engine::Vector3 lstart_, lend_, axis_, offset_;
};
