/*
 * Curls paper meshes about a line that moves as progress changes. Setters only store the progress
 * and mark the component dirty; the next Update runs Deform once, however many changes came before
 * it. Deform places the line, then computes each vertex from its captured position rather than the
 * last result, so repeated calls do not add up.
 */
#include "framework/mechanics/paint/tear_control.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/fold_line.h"

void TearControl::Update() {
    if (isDirty) Deform();
}

void TearControl::Tear(float value) {
    if (!std::isfinite(value)) {
        engine::Console().Error(
            fmt::format("TearControl.Tear on '{}': progress {} is not finite; refused", name(), value));
        return;
    }
    progress = engine::math::Clamp01(value);
    isDirty = true;
}

// For a progress written straight to the field: the earlier value is already gone, so a non-finite
// one becomes 0.
void TearControl::OnProgressChanged() {
    progress = std::isfinite(progress) ? engine::math::Clamp01(progress) : 0.0f;
    isDirty = true;
}

// Only the filter is set here; the rest of the record is left for Deform to capture.
void TearControl::AddMesh(engine::MeshFilter& meshFilter) {
    TearMesh record;
    record.filter = meshFilter;
    tearMeshs.push_back(std::move(record));
    isDirty = true;
}

// The curve's output is clamped, so an overshooting curve cannot carry the line past lineFrom or
// lineTo. With 0 and 5, a curve value of 0.4 gives 2.
float TearControl::GetLineValue(float value) const {
    return lineFrom + engine::math::Clamp01(lineCurve.Evaluate(value)) * (lineTo - lineFrom);
}

float TearControl::GetAngleValue(float value) const {
    return angleFrom + engine::math::Clamp01(angleCurve.Evaluate(value)) * (angleTo - angleFrom);
}

// The order of the two points sets the axis direction in Deform, and with it the sense of the
// turn.
void TearControl::CalculateLinePoints(float value) {
    const engine::Quaternion r = engine::Quaternion::AngleAxis(direction, engine::Vector3::up);
    linePoints = {r * engine::Vector3(value, 0, 1), r * engine::Vector3(value, 0, -1)};
}

engine::Vector3 TearControl::Point2LineVec(const engine::Vector3& targetPoint, const engine::Vector3& lstart,
                                           const engine::Vector3& lend) {
    return FoldLine::Point2LineVec(targetPoint, lstart, lend);
}

bool TearControl::IsVertexOnMarkLineRight(const engine::Vector3& vertex, const engine::Vector3& lstart,
                                          const engine::Vector3& lend) {
    return FoldLine::IsVertexOnMarkLineRight(vertex, lstart, lend);
}

void TearControl::Deform() {
    for (TearMesh& r : tearMeshs) FoldLine::Capture(r, *this, "TearControl");

    CalculateLinePoints(GetLineValue(progress));
    const engine::Vector3 lstart = linePoints[0];
    const engine::Vector3 lend = linePoints[1];
    const engine::Vector3 axis = (lend - lstart).normalized();
    const engine::Vector3 offset = Point2LineVec(engine::Vector3::zero, lstart, lend);
    const float perUnit = GetAngleValue(progress);

    std::vector<engine::Vector3> out;
    for (TearMesh& r : tearMeshs) {
        if (!FoldLine::IsCaptured(r) || r.filter.Get() == nullptr) continue;
        out.resize(r.orginPositions.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const engine::Vector3& p = r.orginPositions[i];
            if (!IsVertexOnMarkLineRight(p, lstart, lend)) {
                out[i] = p;
                continue;
            }
            // At progress 1 with the default angles, a vertex 0.5 from the line turns 180 * 0.5 =
            // 90 degrees.
            float angle = perUnit * Point2LineVec(p, lstart, lend).magnitude();
            if (isReverse) angle = -angle;
            // The quaternion turns about an axis through the origin, so the point is shifted by
            // offset before the turn and back after it.
            out[i] = engine::Quaternion::AngleAxis(angle, axis) * (p + offset) - offset;
        }
        FoldLine::Store(r, out);
    }
    isDirty = false;
}
