/*
 * Morphs a mesh between shapes of equal vertex count by keeping a progress value per vertex and
 * axis and rebuilding positions from it. Start builds the tables through InitDictionaries, and a
 * failed shape check leaves ready_ false, which keeps Update idle. Each frame, tool movement
 * becomes a force, MovePoints turns force into progress and progress into positions, and WriteMesh
 * hands them to the mesh. CalculatePercantage averages the progress to drive self-completion and
 * the callbacks. Vertices that get far enough are also listed in m_temp, which the pull toward the
 * final mesh works through.
 */
#include "framework/mechanics/paint/shapes_morpher.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/scalar_math.h"
#include "engine/physics/collider.h"
#include "engine/ui/input.h"
#include "framework/mechanics/paint/fold_line.h"

namespace {

float Axis(const engine::Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Reads the shared mesh, so looking at a shape does not make an instance of it. Null covers both
// an unset filter and a filter without a mesh.
const engine::Mesh* SharedOf(const engine::Ref<engine::MeshFilter>& filter) {
    const engine::MeshFilter* f = filter.Get();
    return f == nullptr ? nullptr : f->sharedMesh.Get();
}

}  // namespace

// The shared mesh must be assigned before mesh() is called, since the instance taken there is the
// one deformed later. Without a filter _mesh stays empty, and the check in Start reports it.
void ShapesMorpher::Awake() {
    _transform = transform();
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    if (!_interpolatedMeshes.empty()) {
        if (const engine::MeshFilter* first = _interpolatedMeshes.front().Get()) filter->sharedMesh = first->sharedMesh;
    }
    _mesh = *filter->mesh();
}

// Spawned comes last so that its callback finds the tables built and can ask ready().
void ShapesMorpher::Start() {
    InitDictionaries();
    _currentProgress = 0;
    if (Spawned) Spawned(*this);
}

// Collects the first problem found in `why`; an empty string means the shapes fit. Equal vertex
// counts matter because the tables are read with one index across the shapes and the mesh.
bool ShapesMorpher::CheckShapes() {
    std::string why;
    const engine::Mesh* mesh = _mesh.Get();
    const std::size_t used = std::min<std::size_t>(_interpolatedMeshes.size(), 3);
    if (mesh == nullptr) {
        why = "the object has no mesh filter";
    } else if (_interpolatedMeshes.size() < 2) {
        why = fmt::format("{} shapes given, at least 2 needed", _interpolatedMeshes.size());
    } else {
        for (std::size_t i = 0; i < _interpolatedMeshes.size() && why.empty(); ++i) {
            // The last shape sets the strengths, the first three the positions.
            if (i >= used && i + 1 != _interpolatedMeshes.size()) continue;
            const engine::Mesh* shape = SharedOf(_interpolatedMeshes[i]);
            if (shape == nullptr) {
                why = fmt::format("shape {} has no mesh", i);
            } else if (shape->vertices.size() != mesh->vertices.size()) {
                why = fmt::format("shape {} has {} vertices for the mesh's {}", i, shape->vertices.size(),
                                  mesh->vertices.size());
            } else if (!FoldLine::AllFinite(shape->vertices)) {
                why = fmt::format("shape {} holds a non-finite position", i);
            }
        }
        if (why.empty() && finalMesh.Get() != nullptr) {
            const engine::Mesh* final = SharedOf(finalMesh);
            if (final == nullptr || final->vertices.size() != mesh->vertices.size() ||
                !FoldLine::AllFinite(final->vertices))
                why = "the final mesh does not match the mesh's vertex count";
        }
    }
    if (why.empty()) return true;
    // Reported once per component: Reset checks the shapes again and would otherwise repeat the
    // same error.
    if (!reportedUnfit_) {
        engine::Console().Error(fmt::format("ShapesMorpher.Start on '{}': {}; the morpher stays idle", name(), why));
        reportedUnfit_ = true;
    }
    return false;
}

// Clears the tables before checking, so unfit shapes leave them empty rather than holding values
// from an earlier build. Progress restarts at zero for each vertex.
void ShapesMorpher::InitDictionaries() {
    m_temp.clear();
    _lastHitPos = engine::Vector3::zero;
    _interpolatedVerticies.clear();
    finalMeshPoints.clear();
    _meshVerticies.clear();
    _pointsNormalizedPos.clear();
    _distanceToStrength.clear();
    inTemp_.clear();
    ready_ = CheckShapes();
    if (!ready_) return;
    for (const auto& shape : _interpolatedMeshes) _interpolatedVerticies.push_back(SharedOf(shape)->vertices);
    if (const engine::Mesh* final = SharedOf(finalMesh)) finalMeshPoints = final->vertices;
    _meshVerticies = _mesh->vertices;
    const std::size_t n = _meshVerticies.size();
    _pointsNormalizedPos.assign(n, engine::Vector3::zero);
    inTemp_.assign(n, 0);
    const auto& first = _interpolatedVerticies.front();
    const auto& last = _interpolatedVerticies.back();
    std::vector<float> d(n);
    float dmin = std::numeric_limits<float>::infinity(), dmax = -std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < n; ++k) {
        d[k] = engine::Vector3::Distance(first[k], last[k]);
        dmin = std::min(dmin, d[k]);
        dmax = std::max(dmax, d[k]);
    }
    _distanceToStrength.resize(n);
    // Vertices with further to travel get a smaller strength and gain progress more slowly. With
    // distances from 0 to 2, a vertex at 0.5 gets 5 - 4 * 0.25 = 4, the farthest gets 1 and an
    // unmoving one 5. The equality test avoids dividing zero by zero.
    for (std::size_t k = 0; k < n; ++k)
        _distanceToStrength[k] = dmin == dmax ? 5.0f : 5 - 4 * engine::math::Clamp01((d[k] - dmin) / (dmax - dmin));
}

void ShapesMorpher::Update() {
    if (!ready_ || _toolRaycastPoint.Get() == nullptr) return;
    if (!_isAutocompleting) {
        Manipulate();
        if (engine::Input::GetMouseButtonUp(0)) EndManipulate();
    }
    // Tested after manipulation, so the push that reaches the threshold starts self-completion in
    // the same frame. The flag stays set until Reset, and the tool no longer shapes the mesh
    // meanwhile.
    if (!_isAutocompleting && CalculatePercantage() >= _autocompletePercentage) _isAutocompleting = true;
    if (_isAutocompleting) MovePoints(_toolRaycastPoint->position(), _strength * _autocompleteSpeed, false, true);
    _currentProgress = CalculatePercantage();
    if (ProgressChanged) ProgressChanged(_currentProgress);
    // Exact comparison works here because the percentage is clamped to 1 and stays 1 once
    // _finished is set. The flags change before the callbacks run, so a Reset called from Finished
    // is not overwritten afterwards.
    if (_currentProgress == 1 && !_finished) {
        _finished = true;
        m_curOperationStatus = false;
        if (Finished) Finished(*this);
        if (OperationStatusChange) OperationStatusChange(false);
    }
    // The size test covers a finalMesh assigned after the tables were built, when finalMeshPoints
    // is still empty.
    if (finalMesh.Get() != nullptr && !m_temp.empty() && finalMeshPoints.size() == _meshVerticies.size()) {
        // A share of the remaining gap is closed per frame: at dt 0.02 and speed 1, each listed
        // vertex moves 2% of the way still left.
        const float f = engine::math::Clamp01(engine::Time().deltaTime() * retractionSpeed);
        for (const int k : m_temp) {
            engine::Vector3& v = _meshVerticies[static_cast<std::size_t>(k)];
            const engine::Vector3& target = finalMeshPoints[static_cast<std::size_t>(k)];
            v = engine::Vector3(v.x + (target.x - v.x) * f, v.y + (target.y - v.y) * f, v.z + (target.z - v.z) * f);
        }
        WriteMesh();
    }
}

void ShapesMorpher::Manipulate() {
    // Held or IsNotMouse: a tool moved by code shapes too.
    if (!engine::Input::GetMouseButton(0) && !IsNotMouse) return;
    const engine::Vector3 tool = _toolRaycastPoint->position();
    // The first frame of a stroke only records the tool's position. Otherwise the jump from where
    // the last stroke ended would count as movement and push the mesh.
    if (!_manipulating) {
        _manipulating = true;
        _lastHitPos = tool;
        return;
    }
    // Force follows movement per frame, not contact: with the default ratio 3, a move of 0.1 gives
    // 0.3, a third of a unit or more gives 1, and a resting tool gives 0.
    _currentManipulateForce =
        engine::math::Clamp01(engine::Vector3::Distance(tool, _lastHitPos) * _distanceToPowerRatio);
    ManipulatePoints(tool, _currentManipulateForce);
    _lastHitPos = tool;
    if (!m_curOperationStatus) {
        m_curOperationStatus = true;
        if (OperationStatusChange) OperationStatusChange(true);
    }
}

// Sends false on every release, even when the press was too short for Manipulate to have sent
// true.
void ShapesMorpher::EndManipulate() {
    isVibrate = false;
    _manipulating = false;
    m_curOperationStatus = false;
    _currentManipulateForce = 0;
    if (OperationStatusChange) OperationStatusChange(false);
}

void ShapesMorpher::ManipulatePoints(engine::Vector3 hitPos, float strenghtFactor) {
    MovePoints(hitPos + engine::Vector3::up * _toolVerticalDisplacement, _strength * strenghtFactor, false, false);
}

// Updates each vertex's progress, then derives its position from it. Bad input is refused before
// anything is written, because progress accumulates and would carry the damage into later frames.
void ShapesMorpher::MovePoints(engine::Vector3 pos, float strength, bool /*flowing*/, bool autofinish) {
    if (!ready_) return;
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z) || !std::isfinite(strength)) {
        engine::Console().Error(
            fmt::format("ShapesMorpher.MovePoints on '{}': a tool point or strength is not finite; refused", name()));
        return;
    }
    // Without a falloff there is no push to read.
    if (!autofinish && _falloffCurve.empty()) return;
    engine::Transform* t = _transform.Get();
    if (t == nullptr) return;
    const engine::Matrix4x4 toWorld = t->localToWorldMatrix();
    const float dt = engine::Time().deltaTime();
    const bool withFinal = finalMesh.Get() != nullptr;
    for (std::size_t k = 0; k < _meshVerticies.size(); ++k) {
        engine::Vector3& p = _pointsNormalizedPos[k];
        if (autofinish) {
            p = engine::Vector3(p.x + dt, p.y + dt, p.z + dt);
        } else {
            const float l = engine::Vector3::Distance(pos, toWorld.MultiplyPoint3x4(_meshVerticies[k]));
            // Distances beyond the radius are clamped to 1, so the curve's value at 1 applies to
            // the whole rest of the mesh; it must be 0 there for the push to stay local.
            const float at = _radius > 0 ? engine::math::Clamp01(l / _radius) : (l == 0 ? 0.0f : 1.0f);
            const float f = _falloffCurve.Evaluate(at);
            // Progress already made strengthens the push. With ratio 1, mean progress 0.5 and
            // strength 0.2, push is 1.5 * 0.2 = 0.3; falloff 0.5, horizontal strength 1 and vertex
            // strength 4 then add 0.6 to x and z.
            const float push = (_progressToPowerRatio * (p.x + p.y + p.z) / 3 + 1) * strength;
            const float s = _distanceToStrength[k];
            p = engine::Vector3(engine::math::Clamp01(f * _horizontalStrength * push * s + p.x),
                                engine::math::Clamp01(push * f * _verticalStrength * s + p.y),
                                engine::math::Clamp01(f * _horizontalStrength * push * s + p.z));
        }
        const int i = static_cast<int>(k);
        _meshVerticies[k] = engine::Vector3(GetVertexInterpolatedPositionX(i, p.x), GetVertexInterpolatedPositionY(i, p.y),
                                            GetVertexInterpolatedPositionZ(i, p.z));
        // One axis at 0.9 is enough to list a vertex, and inTemp_ keeps it from being listed
        // twice. Marking follows the position update, since Interpolate treats marked vertices
        // differently.
        if (withFinal && !inTemp_[k] && (p.x >= 0.9f || p.y >= 0.9f || p.z >= 0.9f)) {
            inTemp_[k] = 1;
            m_temp.push_back(i);
        }
    }
    WriteMesh();
}

float ShapesMorpher::Interpolate(int vertexIndex, float progress, int axis) const {
    if (!ready_ || vertexIndex < 0 || static_cast<std::size_t>(vertexIndex) >= _meshVerticies.size()) return 0;
    const auto k = static_cast<std::size_t>(vertexIndex);
    const auto& shapes = _interpolatedVerticies;
    if (shapes.size() == 2) {
        // A listed vertex keeps its current position, so the next MovePoints does not undo the
        // pull toward the final mesh.
        if (inTemp_[k]) return Axis(_meshVerticies[k], axis);
        return engine::math::Lerp(Axis(shapes[0][k], axis), Axis(shapes[1][k], axis), engine::math::Clamp01(progress));
    }
    // The middle shape is reached at 0.5. Progress 0.25 lies halfway between shapes 0 and 1, and
    // 0.75 gives 2 * 0.75 - 1 = 0.5, halfway between shapes 1 and 2.
    if (progress < 0.5f)
        return engine::math::Lerp(Axis(shapes[0][k], axis), Axis(shapes[1][k], axis), engine::math::Clamp01(2 * progress));
    return engine::math::Lerp(Axis(shapes[1][k], axis), Axis(shapes[2][k], axis), engine::math::Clamp01(2 * progress - 1));
}

float ShapesMorpher::GetVertexInterpolatedPositionX(int vertexIndex, float progress) const {
    return Interpolate(vertexIndex, progress, 0);
}
float ShapesMorpher::GetVertexInterpolatedPositionY(int vertexIndex, float progress) const {
    return Interpolate(vertexIndex, progress, 1);
}
float ShapesMorpher::GetVertexInterpolatedPositionZ(int vertexIndex, float progress) const {
    return Interpolate(vertexIndex, progress, 2);
}

// Averages over vertices and all three axes, so an axis that is never pushed holds the result
// down: with only y at 1 it is 1/3. The clamp is needed because self-completion carries progress
// past 1.
float ShapesMorpher::CalculatePercantage() const {
    if (_finished) return 1;
    if (_pointsNormalizedPos.empty()) return 0;
    double sum = 0;
    for (const engine::Vector3& p : _pointsNormalizedPos) sum += (p.x + p.y + p.z) / 3;
    return engine::math::Clamp01(static_cast<float>(sum / static_cast<double>(_pointsNormalizedPos.size())));
}

void ShapesMorpher::WriteMesh() {
    engine::Mesh* mesh = _mesh.Get();
    if (mesh == nullptr) return;
    // Normals are rebuilt only when the mesh accepted the vertices.
    if (mesh->SetVertices(_meshVerticies) && needRecalNormal) mesh->RecalculateNormals();
}

// Drops the tool as well, so Update does nothing until a new one is assigned.
void ShapesMorpher::Reset() {
    if (OperationStatusChange) OperationStatusChange(false);
    _isAutocompleting = false;
    _toolRaycastPoint = nullptr;
    if (ready_) {
        _meshVerticies = _interpolatedVerticies.front();
        WriteMesh();
    }
    _currentProgress = 0;
    _manipulating = false;
    _finished = false;
    _isComplete = false;
    m_curOperationStatus = false;
    _currentManipulateForce = 0;
    if (OperationStatusChange) OperationStatusChange(false);
    // Must follow WriteMesh: the working positions are read back from the mesh, which has to hold
    // the first shape again by then.
    InitDictionaries();
}

// Jumps straight to the last shape, leaving the progress table alone and raising neither Finished
// nor ProgressChanged.
void ShapesMorpher::CompleteNail() {
    if (!ready_) return;
    _meshVerticies = _interpolatedVerticies.back();
    WriteMesh();
    if (engine::MeshCollider* collider = GetComponent<engine::MeshCollider>()) {
        collider->sharedMesh = _mesh;
    } else {
        engine::Console().Warning(
            fmt::format("ShapesMorpher.CompleteNail on '{}': no mesh collider to take the mesh", name()));
    }
    _isComplete = true;
}
