/*
 * Bends the captured vertices of registered meshes around a fold line, either over one arc (tear)
 * or round a spiral of half circles (scroll). Scroll, OnProgressChanged and AddMesh only record
 * state and raise isDirty, so several requests before an Update cost one Deform. Deform turns the
 * progress into a line, a radius and a thickness, then sends the vertices right of the line to
 * TearVertex or ScrollVertex. Both read the line from lstart_, lend_, axis_ and offset_, so those
 * must be set before either runs.
 */
#include "framework/mechanics/paint/paper_scroll_control.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/fold_line.h"

namespace {

constexpr float kPi = 3.1415927f;
// A shrink of 1 (or more) with a far vertex would unroll for ever: the spiral stops after this many turns.
constexpr int kMaxHalfTurns = 1 << 16;

// A vertex within 0.00001 of the line gets a zero direction; dividing by so small a length could
// put NaN or infinity into the mesh.
engine::Vector3 Direction(const engine::Vector3& v, float length) {
    return length > 0.00001f ? v / length : engine::Vector3::zero;
}

}  // namespace

void PaperScrollControl::Update() {
    if (isDirty) Deform();
}

void PaperScrollControl::Scroll(float value, bool forward, float direction) {
    if (!std::isfinite(value) || !std::isfinite(direction)) {
        engine::Console().Error(fmt::format("PaperScrollControl.Scroll on '{}': progress {} or direction {} is "
                                            "not finite; refused",
                                            name(), value, direction));
        return;
    }
    progress = engine::math::Clamp01(value);
    isForward = forward;
    dirForward = direction;
    isDirty = true;
}

// Works on the progress field as it was already written, so a non-finite value becomes 0 here,
// where Scroll would refuse it.
void PaperScrollControl::OnProgressChanged() {
    progress = std::isfinite(progress) ? engine::math::Clamp01(progress) : 0.0f;
    isForward = false;
    dirForward = 0;
    isDirty = true;
}

void PaperScrollControl::AddMesh(engine::MeshFilter& meshFilter) {
    ScrollMesh record;
    record.filter = meshFilter;
    scrollMeshs.push_back(std::move(record));
    isDirty = true;
}

float PaperScrollControl::GetDirValue(float value, bool forward) const {
    return forward ? dirForward : dirCurve.Evaluate(value);
}

// With the default line from 0 to 5, a curve value of 0.4 gives 2, and an overshoot to 1.2 stays
// at 5.
float PaperScrollControl::GetLineValue(float value) const {
    return lineFrom + engine::math::Clamp01(lineCurve.Evaluate(value)) * (lineTo - lineFrom);
}

float PaperScrollControl::GetScrollRadius(float value) const {
    return std::max(radiusCurve.Evaluate(value), 0.01f);
}

void PaperScrollControl::CalculateLinePoints(float dir, float value) {
    const engine::Quaternion r = engine::Quaternion::AngleAxis(dir, engine::Vector3::up);
    linePoints = {r * engine::Vector3(value, 0, 1), r * engine::Vector3(value, 0, -1)};
}

engine::Vector3 PaperScrollControl::Point2LineVec(const engine::Vector3& targetPoint, const engine::Vector3& lstart,
                                                  const engine::Vector3& lend) {
    return FoldLine::Point2LineVec(targetPoint, lstart, lend);
}

bool PaperScrollControl::IsVertexOnMarkLineRight(const engine::Vector3& vertex, const engine::Vector3& lstart,
                                                 const engine::Vector3& lend) {
    return FoldLine::IsVertexOnMarkLineRight(vertex, lstart, lend);
}

void PaperScrollControl::Deform() {
    for (ScrollMesh& r : scrollMeshs) FoldLine::Capture(r, *this, "PaperScrollControl");

    CalculateLinePoints(GetDirValue(progress, isForward), GetLineValue(progress));
    lstart_ = linePoints[0];
    lend_ = linePoints[1];
    axis_ = (lend_ - lstart_).normalized();
    offset_ = Point2LineVec(engine::Vector3::zero, lstart_, lend_);
    const float radius = GetScrollRadius(progress);
    // The floor matters because TearVertex and ScrollVertex divide a vertex's y by t.
    const float t = std::max(transform().InverseTransformVector(transform().up() * meshThickness).magnitude(), 0.001f);

    std::vector<engine::Vector3> out;
    for (ScrollMesh& r : scrollMeshs) {
        if (!FoldLine::IsCaptured(r) || r.filter.Get() == nullptr) continue;
        out.resize(r.orginPositions.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const engine::Vector3& p = r.orginPositions[i];
            if (!IsVertexOnMarkLineRight(p, lstart_, lend_)) {
                out[i] = p;
            } else {
                out[i] = scrollMode == EScrollMode::Tear ? TearVertex(p, t, radius) : ScrollVertex(p, t, radius);
            }
        }
        FoldLine::Store(r, out);
    }
    isDirty = false;
}

// Bends the sheet over an arc as long as tearAngle in radians times the radius, and lays the
// remainder out straight. With 75 degrees and radius 1 the arc is about 1.309: a vertex at d =
// 0.6545 has rest 0 and a = 37.5, one at d = 2 has rest 0.691 and a = 75.
engine::Vector3 PaperScrollControl::TearVertex(const engine::Vector3& p, float t, float radius) const {
    const float u = engine::math::Clamp(p.y / t, -1.0f, 1.0f);
    const engine::Vector3 flat(p.x, 0, p.z);
    const engine::Vector3 v = Point2LineVec(flat, lstart_, lend_);
    const float d = v.magnitude();
    const engine::Vector3 n = Direction(v, d);
    const float arc = tearAngle * 0.017453292f * radius;
    const float rest = std::max(d - arc, 0.0f);
    // With no arc the bend has no length to turn over: the limit of the formula is no turn.
    const float a = arc == 0 ? 0.0f : (d - rest) * tearAngle / arc;
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(a, axis_);
    // The turn is about the origin, so offset_ first shifts the fold line there and is taken off
    // again afterwards.
    const engine::Vector3 q = turn * (flat - n * rest + offset_) - offset_;
    // The chord of an arc turns half as far as its surface, so the sheet's normal turns by 2a: at
    // a = 75 the straight part lies at 150 degrees.
    const engine::Vector3 m = engine::Quaternion::AngleAxis(2 * a, axis_) * engine::Vector3::up;
    const engine::Vector3 w = engine::Quaternion::AngleAxis(-90, axis_) * m;
    return q + m * (t * u) + w * rest;
}

engine::Vector3 PaperScrollControl::ScrollVertex(const engine::Vector3& p, float t, float radius) const {
    const float u = engine::math::Clamp(p.y / t, -1.0f, 1.0f);
    const engine::Vector3 v = Point2LineVec(p, lstart_, lend_);
    float d = v.magnitude();
    const engine::Vector3 n = Direction(v, d);
    const engine::Vector3 h = engine::Quaternion::AngleAxis(90, axis_) * n;
    float turned = 0;
    float lift = 0;
    float diameter = 2 * radius;
    float half = kPi * radius;
    // Each pass uses up one half circle, and the sign flip of diameter puts the next centre back
    // towards the previous one. With radius 1, shrink 0.9 and d = 4, one pass leaves d = 0.858,
    // half = 2.827 and turned = 180; term is then about 54.6 and lift ends at 2 - 0.9 = 1.1. Once
    // half falls below 0.01 the rest of d keeps turning on that last small circle.
    for (int k = 0; k < kMaxHalfTurns && half >= 0.01f && half <= d; ++k) {
        lift += diameter;
        diameter = -(diameter * scrollShrink);
        d -= half;
        half *= scrollShrink;
        turned += 180;
    }
    float term = d * 180 / half;
    if (!std::isfinite(term)) term = 0;
    const engine::Vector3 dir = engine::Quaternion::AngleAxis(turned + term - 90, axis_) * n;
    lift += diameter * 0.5f;
    // Thickness scales the radius: at a shrink of 0.9, u = 1 lies at 0.9 of it and u = -1 at 1.1.
    const float e = std::abs(diameter * 0.5f) * (1 - u * std::max(1 - scrollShrink, 0.0f));
    return (p - v) + h * lift + dir * e;
}
