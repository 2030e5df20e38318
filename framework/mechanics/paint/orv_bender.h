#pragma once
// OrvBender: bends its object's mesh around an axis onto a circle of radius 1 / bendValue, as a bristle or
// a blade of grass bends.
//
//   bender.BendObjectByValue(0.5f);          // bends at once unless updateEveryFrame (then next frame)
//
// Contracts:
// - Awake captures the positions of the filter's own mesh once; without a filter (or with a non-finite
//   captured position, reported once) nothing is captured and Bending does nothing.
// - Every bend starts from the captured positions, so bends never accumulate and a value of 0 restores the
//   mesh exactly. Writes go through the checked setter, with normals when recalculateNormals is set.
// - BendVertex: value 0, or y < 0 without mirrored, returns v unchanged; otherwise the axis formulas with
//   theta + pi/2 (pi/2 = 1.5707964) and its sine and cosine standing for cos and sin of theta.
// - BendObjectByValue refuses a non-finite value with a console error.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

class OrvBender : public engine::Component {
  public:
    enum class Direction_ { X = 0, Y = 1, Z = 2 };

    // Authored.
    bool updateEveryFrame = false;
    bool recalculateNormals = true;
    Direction_ ppBendDirection = Direction_::Y;
    float bendValue = 0;
    bool mirrored = false;

    // Run-time state.
    std::vector<engine::Vector3> m_originalVertices;
    std::vector<engine::Vector3> m_workingVertices;
    engine::Ref<engine::MeshFilter> m_meshFilter;

    void Awake() override;
    void Update() override;

    void BendObjectByValue(float entry);
    void Bending();
    engine::Vector3 BendVertex(const engine::Vector3& vert, float val) const;
};
