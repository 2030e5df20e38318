/*
 * Turns brush strokes into heights and colours that grow over time on the vertices of the sibling
 * GridSurface. A stroke fills _distances with brush depths, PaintGrids averages them, and PaintPV
 * queues a painting on each vertex reached. UpdateFlows advances the queues every frame and passes
 * the results to the surface; PaintEnd jumps to their end heights, and PaintFill bypasses them
 * with a tween. _paintList names the vertices with queued work and _listed flags its members, so
 * the two must change together. Start has to size the per-vertex lists first, since Ready turns
 * painting away until then.
 */
#include "framework/mechanics/paint/grid_paintable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/grid_layer.h"
#include "framework/mechanics/paint/grid_mesh.h"
#include "framework/mechanics/paint/grid_surface.h"

namespace Lum::Grid {

namespace {

// Stands for an uncapped vertex: std::min against it returns the curve height.
constexpr float kNoCap = std::numeric_limits<float>::max();

float Now() {
    return engine::Time().time();
}

}  // namespace

GridSurface* GridPaintable::gridSurface() {
    if (GridSurface* cached = _gridSurface.Get()) return cached;
    GridSurface* found = GetComponent<GridSurface>();
    _gridSurface = found;
    return found;
}

void GridPaintable::Start() {
    GridSurface* surface = gridSurface();
    _paintVertices.clear();
    _paintList.clear();
    // The lists stay empty in this case, which keeps Ready false and makes the paint calls do
    // nothing.
    if (surface == nullptr || surface->gridMesh() == nullptr) return;
    const auto& records = surface->GridVertices();
    _paintVertices.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        PaintVertex& pv = _paintVertices[i];
        pv.idx = static_cast<int>(i);
        // UpdateFlows weights the present colour by this height, so from a value near zero the
        // first paint all but replaces the base colour.
        pv.height = engine::math::kEpsilon;
        pv.color = records[i].color;
    }
    _listed.assign(records.size(), false);
    _distances.assign(records.size(), 0.0f);
}

// Indices are shared with the surface's records, so a surface rebuilt with another vertex count is
// refused until Start runs again. Only the counts are compared.
bool GridPaintable::Ready() {
    GridSurface* surface = gridSurface();
    return surface != nullptr && !_paintVertices.empty() &&
           surface->GridVertices().size() == _paintVertices.size();
}

void GridPaintable::Update() {
    UpdateFlows();
}

void GridPaintable::Paint(const engine::Vector3& position, GridPaintPen& pen, const engine::Color& color, bool cblur,
                          bool connect, int layer) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        engine::Console().Error(fmt::format("GridPaintable.Paint on '{}': the position ({}, {}, {}) is not finite",
                                            name(), position.x, position.y, position.z));
        return;
    }
    if (!Ready()) return;
    GridMesh* grid = gridSurface()->gridMesh();
    if (grid == nullptr) return;
    const engine::Vector3 local = grid->transform().InverseTransformPoint(position);
    Paint(local.x, local.z, pen, color, cblur, connect, layer);
}

void GridPaintable::Paint(float x, float z, GridPaintPen& pen, const engine::Color& color, bool cblur, bool connect,
                          int layer) {
    // Refused before _paintLast is written, so a bad point cannot become the start of the next
    // connected stroke.
    if (!std::isfinite(x) || !std::isfinite(z)) {
        engine::Console().Error(
            fmt::format("GridPaintable.Paint on '{}': the point ({}, {}) is not finite", name(), x, z));
        return;
    }
    const engine::Vector3 to(x, 0, z);
    if (connect) {
        PaintLine(_paintLast, to, pen, color, cblur, layer);
    } else {
        PaintPoint(x, z, pen, color, cblur, layer);
    }
    // Stored for unconnected stamps too, which lets a later connected call draw from here.
    _paintLast = to;
}

// Writes the brush depth of each vertex in the inclusive rectangle, 0 for one outside the layer's
// mask; a layer of 0 or below skips the mask. _distances spans the whole lattice but is not
// cleared between strokes, so cells outside the rectangle hold old depths and must not be read.
template <typename Depth>
void GridPaintable::FillDistances(int rStart, int cStart, int rEnd, int cEnd, int layer, Depth depth) {
    GridSurface& surface = *gridSurface();
    const auto& records = surface.GridVertices();
    const int stride = surface.col() + 1;
    const std::int32_t bit = GridSurface::GetPaintMask(layer);
    for (int r = rStart; r <= rEnd; ++r) {
        for (int c = cStart; c <= cEnd; ++c) {
            const std::size_t i = static_cast<std::size_t>(c + r * stride);
            _distances[i] = 0;
            if (layer <= 0 || (records[i].mask & bit) > 0) _distances[i] = depth(records[i].vertex);
        }
    }
}

void GridPaintable::PaintPoint(float x, float z, GridPaintPen& pen, const engine::Color& color, bool cblur,
                               int layer) {
    if (!std::isfinite(x) || !std::isfinite(z)) {
        engine::Console().Error(
            fmt::format("GridPaintable.PaintPoint on '{}': the point ({}, {}) is not finite", name(), x, z));
        return;
    }
    if (!Ready()) return;
    GridMesh* grid = gridSurface()->gridMesh();
    if (grid == nullptr) return;
    const float radius = pen.Radius();
    int rStart, cStart, rEnd, cEnd;
    if (!grid->CalculateRectangleByLocal(x, z, radius, rStart, cStart, rEnd, cEnd)) return;
    // Depth is the distance inwards from the rim: at radius 0.1, a vertex 0.04 from the centre
    // gets 0.06, and one on the rim or beyond gets 0.
    FillDistances(rStart, cStart, rEnd, cEnd, layer, [&](const engine::Vector3& p) {
        const float dx = p.x - x, dz = p.z - z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        return distance < radius ? radius - distance : 0.0f;
    });
    PaintGrids(rStart, cStart, rEnd, cEnd, pen, color, cblur, layer);
}

void GridPaintable::PaintLine(const engine::Vector3& from, const engine::Vector3& to, GridPaintPen& pen,
                              const engine::Color& color, bool cblur, int layer) {
    const bool finite = std::isfinite(from.x) && std::isfinite(from.z) && std::isfinite(to.x) && std::isfinite(to.z);
    if (!finite) {
        engine::Console().Error(fmt::format("GridPaintable.PaintLine on '{}': an end point is not finite", name()));
        return;
    }
    if (!Ready()) return;
    GridMesh* grid = gridSurface()->gridMesh();
    if (grid == nullptr) return;
    const float radius = pen.Radius();
    int r0, c0, r1, c1, r2, c2, r3, c3;
    if (!grid->CalculateRectangleByLocal(from.x, from.z, radius, r0, c0, r1, c1) ||
        !grid->CalculateRectangleByLocal(to.x, to.z, radius, r2, c2, r3, c3))
        return;
    // The bounding box of both end rectangles also holds the segment between them. Vertices in it
    // that are far from the line get depth 0.
    const int rStart = std::min(r0, r2), cStart = std::min(c0, c2);
    const int rEnd = std::max(r1, r3), cEnd = std::max(c1, c3);
    const float sx = to.x - from.x, sz = to.z - from.z;
    // Zero when both ends coincide; t is then 0 and the line paints as a point.
    const float length2 = sx * sx + sz * sz;
    FillDistances(rStart, cStart, rEnd, cEnd, layer, [&](const engine::Vector3& p) {
        // The nearest point of the segment; beyond either end, that end.
        float t = length2 > 0 ? ((p.x - from.x) * sx + (p.z - from.z) * sz) / length2 : 0.0f;
        // For a segment from (0, 0) to (4, 0), the point (1, 1) has t = 4 / 16 = 0.25 and distance
        // 1. The point (6, 0) has t = 1.5, clamped to 1, and distance 2.
        t = engine::math::Clamp01(t);
        const float dx = p.x - (from.x + t * sx), dz = p.z - (from.z + t * sz);
        const float distance = std::sqrt(dx * dx + dz * dz);
        return distance < radius ? radius - distance : 0.0f;
    });
    PaintGrids(rStart, cStart, rEnd, cEnd, pen, color, cblur, layer);
}

void GridPaintable::PaintGrids(int rStart, int cStart, int rEnd, int cEnd, GridPaintPen& pen,
                               const engine::Color& color, bool cblur, int layer) {
    if (!Ready()) return;
    GridSurface& surface = *gridSurface();
    const std::vector<float>* caps = nullptr;
    // Holds a share of the layer's list, so that caps stays valid through the loop.
    GridLayer::Heights heights;
    engine::Color paint = color;
    // Layers count from 1: layer 1 is element 0. Any number outside the list paints uncapped in
    // the caller's colour.
    if (layer >= 1 && static_cast<std::size_t>(layer) <= surface.GridLayers().size()) {
        if (GridLayer* l = surface.GridLayers()[static_cast<std::size_t>(layer) - 1].Get()) {
            // A layer the surface reports as unusable gives no caps, yet its own colour still
            // applies below.
            if (surface.IsLayerUsable(layer)) {
                heights = l->GetHeights(false);
                caps = heights.get();
            }
            if (l->useSelfColor) paint = l->selfColor;
        }
    }
    const int row = surface.row(), col = surface.col(), stride = col + 1;
    // One cell is dropped on each side, so the seven reads stay within what FillDistances has just
    // written: rows 2 to 8 paint rows 3 to 7. The lattice border is left out as well, so strokes
    // do not raise it.
    const int rFrom = std::max(rStart + 1, 1), rTo = std::min(row - 1, rEnd - 1);
    const int cFrom = std::max(cStart + 1, 1), cTo = std::min(col - 1, cEnd - 1);
    const float* d = _distances.data();
    for (int r = rFrom; r <= rTo; ++r) {
        const int c0 = r % 2 == 0 ? -1 : 0;  // (c - 1, c) on even rows, (c, c + 1) on odd rows
        for (int c = cFrom; c <= cTo; ++c) {
            const int i = c + r * stride;
            const int up = i - stride + c0, down = i + stride + c0;
            // The mean softens the rim. A vertex with depth 0 and a single neighbour at 0.07 still
            // gets 0.01 and is painted.
            const float s = (d[i] + d[i - 1] + d[i + 1] + d[up] + d[up + 1] + d[down] + d[down + 1]) / 7.0f;
            if (s > 0)
                PaintPV(_paintVertices[static_cast<std::size_t>(i)], s, pen, paint, cblur,
                        caps != nullptr ? (*caps)[static_cast<std::size_t>(i)] : kNoCap);
        }
    }
}

void GridPaintable::PaintPV(PaintVertex& vertex, float distance, GridPaintPen& pen, const engine::Color& color,
                            bool cblur, float height) {
    if (vertex.idx < 0 || static_cast<std::size_t>(vertex.idx) >= _listed.size()) return;
    // A vertex enters _paintList once, however many paintings pile up on it.
    if (!_listed[static_cast<std::size_t>(vertex.idx)]) {
        _listed[static_cast<std::size_t>(vertex.idx)] = true;
        _paintList.push_back(vertex.idx);
    }
    const float radius = pen.Radius();
    const float t = engine::math::Clamp01(distance / radius);
    Painting p;
    p.pen = pen;
    p.color = color;
    // The delay puts the start in the future; UpdateFlows leaves the painting waiting while its
    // progress is not above 0.
    p.time = Now() + pen.PaintDelay();
    p.start = pen.StartCurve().Evaluate(t) * pen.Height();
    // Only the end height is capped. The start may lie above it, which UpdateFlows handles when it
    // clamps the contribution.
    p.end = std::min(pen.EndCurve().Evaluate(t) * pen.Height(), height);
    // Progress per second, equal to flow speed / radius: 0.05 over 0.1 gives 0.5, so the painting
    // takes two seconds. The pen's setters keep both values at 0.001 or more, which keeps the
    // divisors above zero.
    p.speed = 1 / (radius / pen.FlowSpeed());
    p.value = 0;
    vertex.paintings.push_back(std::move(p));
    if (cblur) vertex.cblur = true;
}

// Advances each queued painting to the current time, raises the vertex height to the largest
// contribution and blends the colour by the height gained. Both the vertex list and each painting
// list are compacted in place: the write index never passes the read index, so no unread entry is
// overwritten.
void GridPaintable::UpdateFlows() {
    if (_paintList.empty() || !Ready()) return;
    GridSurface& surface = *gridSurface();
    const float now = Now();
    std::size_t kept = 0;
    for (std::size_t n = 0; n < _paintList.size(); ++n) {
        const int idx = _paintList[n];
        PaintVertex& pv = _paintVertices[static_cast<std::size_t>(idx)];
        // A vertex leaves the list on the update after its last painting ended. Clearing the flag
        // lets PaintPV list it again.
        if (pv.paintings.empty()) {
            _listed[static_cast<std::size_t>(idx)] = false;
            continue;
        }
        _paintList[kept++] = idx;
        const float h = pv.height;
        // The colour is a mean weighted by height, starting from the present height and colour.
        // Height 0.1 in red plus a gain of 0.1 in blue gives (0.5, 0, 0.5).
        float sr = h * pv.color.r, sg = h * pv.color.g, sb = h * pv.color.b, w = h, peak = h;
        bool added = false;
        std::size_t live = 0;
        for (std::size_t k = 0; k < pv.paintings.size(); ++k) {
            Painting& p = pv.paintings[k];
            const float progress = p.speed * (now - p.time);
            if (progress <= 0) {
                // The index test avoids moving an element onto itself, which could empty it.
                if (live != k) pv.paintings[live] = std::move(p);
                ++live;
                continue;
            }
            float level, contribution;
            const bool done = progress >= 1;
            if (done) {
                level = contribution = p.end;
            } else {
                level = p.start + progress * (p.end - p.start);
                // With start 0.08 and end 0.05, half way gives level 0.065 but contribution 0.05.
                // The level feeds only peak, so the overshoot shows on the surface for now while
                // pv.height stays within the end.
                contribution = p.end > 0 ? engine::math::Clamp(level, 0.0f, p.end) : 0.0f;
            }
            peak = std::max(peak, level);
            pv.height = std::max(pv.height, contribution);
            // Only the gain since the last update adds colour: going from 0.02 to 0.03 adds 0.01.
            // Counting the whole contribution each frame would let old paint take over the mix.
            if (contribution > p.value) {
                const float delta = contribution - p.value;
                sr += delta * p.color.r;
                sg += delta * p.color.g;
                sb += delta * p.color.b;
                w += delta;
                p.value = contribution;
                added = true;
            }
            if (!done) {
                if (live != k) pv.paintings[live] = std::move(p);
                ++live;
            }
        }
        pv.paintings.resize(live);
        // A gain means w includes a positive delta, so the division has a non-zero divisor.
        if (added) pv.color = engine::Color(sr / w, sg / w, sb / w, 1);
        surface.ModifyHeightColor(idx, std::max(pv.height, peak), pv.color, pv.cblur);
    }
    _paintList.resize(kept);
}

// Finishes the stroke at once: each pending painting, even one still waiting for its delay, lifts
// its vertex to the end height. The colour stays as far as the flows had blended it.
void GridPaintable::PaintEnd() {
    if (!Ready()) {
        _paintList.clear();
        return;
    }
    GridSurface& surface = *gridSurface();
    for (const int idx : _paintList) {
        PaintVertex& pv = _paintVertices[static_cast<std::size_t>(idx)];
        _listed[static_cast<std::size_t>(idx)] = false;
        // Nothing is pending on this vertex; UpdateFlows has already passed its final height on.
        if (pv.paintings.empty()) continue;
        for (const Painting& p : pv.paintings) pv.height = std::max(pv.height, p.end);
        pv.paintings.clear();
        surface.ModifyHeightColor(idx, pv.height, pv.color, false);
    }
    _paintList.clear();
}

// Raises the vertices of one layer to their caps over the duration, leaving colours alone. Layer 0
// is refused here, unlike in the strokes, because the caps are the targets. The early returns do
// not call onComplete, but a fill that finds no vertex to raise still runs its tween and does.
void GridPaintable::PaintFill(int layer, float duration, std::function<void()> onComplete) {
    if (!Ready()) return;
    GridSurface& surface = *gridSurface();
    if (layer <= 0 || static_cast<std::size_t>(layer) > surface.GridLayers().size() ||
        !surface.IsLayerUsable(layer))
        return;
    GridLayer* l = surface.GridLayers()[static_cast<std::size_t>(layer) - 1].Get();
    if (l == nullptr) return;
    const GridLayer::Heights targets = l->GetHeights(false);
    auto set = std::make_shared<std::vector<int>>();
    for (std::size_t i = 0; i < targets->size() && i < _paintVertices.size(); ++i) {
        PaintVertex& pv = _paintVertices[i];
        // Vertices less than 0.001 below their cap are left out. Those taken lose their pending
        // paintings, which would otherwise write heights alongside the tween.
        if ((*targets)[i] - pv.height >= 0.001f) {
            pv.paintings.clear();
            set->push_back(static_cast<int>(i));
        }
    }
    // The callback may run after this component is gone, so it goes through the reference and
    // tests it, and tests Ready again in case the surface has changed. The index set and targets
    // are kept alive by the shared pointers it captures.
    const engine::Ref<GridPaintable> self(*this);
    engine::tween::Value(0, 1, duration,
                         [self, set, targets](float v) {
                             GridPaintable* me = self.Get();
                             if (me == nullptr || !me->Ready()) return;
                             const float fraction = engine::math::Clamp01(v);
                             GridSurface& s = *me->gridSurface();
                             for (const int i : *set) {
                                 PaintVertex& pv = me->_paintVertices[static_cast<std::size_t>(i)];
                                 // Each step closes a fraction of the gap still left, not of the
                                 // first gap, so the rise runs ahead of the tween value. From a
                                 // gap of 1, calls with 0.25 and 0.5 leave 0.75 and then 0.375.
                                 const float target = (*targets)[static_cast<std::size_t>(i)];
                                 // At the end, the target itself: height + 1 x gap can miss it by a rounding.
                                 pv.height = fraction == 1 ? target : pv.height + fraction * (target - pv.height);
                                 s.ModifyHeight(i, pv.height);
                             }
                         })
        .SetTarget(engine::Ref<engine::Object>(object()))
        .OnComplete([onComplete = std::move(onComplete)] {
            // Calling an empty std::function throws, so a fill without a callback needs this test.
            if (onComplete) onComplete();
        });
}

}  // namespace Lum::Grid
