/*
 * Builds collider outlines from a sprite's alpha: it makes a mask of opaque texels, traces the
 * mask's borders into loops, converts them to sprite units, simplifies them and stores them in the
 * object's polygon collider. Regenerate runs the whole chain, and SetDistanceThreshold stores a
 * new tolerance and then calls it. Tracing needs only the mask, so it works without any component.
 */
#include "engine/physics/polygon_collider_generator.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Directions of boundary edges: right, up, left, down. The opaque side is always on the left.
constexpr int kDx[4] = {1, 0, -1, 0};
// The directions are in counter-clockwise order, so (d + 1) % 4 is a left turn and (d + 3) % 4 a
// right turn. The tracing depends on this order.
constexpr int kDy[4] = {0, 1, 0, -1};

// Divides the cross product by the length of a-b, which gives the distance to the straight line
// through both points. For p (1, 2), a (0, 0) and b (4, 0) that is 8 / 4 = 2. When a and b
// coincide there is no line, and the distance to a is used.
float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(p.x) - a.x, py = double(p.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return static_cast<float>(std::sqrt(px * px + py * py));
    return static_cast<float>(std::abs(dx * py - dy * px) / length);
}

// Marks the points to keep strictly between first and last; the caller has already kept both ends.
// It splits at the farthest point and repeats on each half until nothing lies beyond the
// threshold.
void Simplify(const std::vector<Vector2>& points, std::size_t first, std::size_t last, float threshold,
              std::vector<bool>& keep) {
    if (last <= first + 1) return;
    const Vector2& a = points[first];
    // last may equal the number of points, which stands for the loop's start, so the closing
    // stretch needs no copy of the first point.
    const Vector2& b = points[last % points.size()];
    float farthest = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const float d = DistanceToSegment(points[i], a, b);
        if (d > farthest) farthest = d, at = i;
    }
    // A point exactly at the threshold is dropped, so with threshold 0 only points on the straight
    // line go.
    if (farthest <= threshold) return;
    keep[at] = true;
    Simplify(points, first, at, threshold, keep);
    Simplify(points, at, last, threshold, keep);
}

// Douglas-Peucker over a closed loop, split at its start and the point farthest from the start.
std::vector<Vector2> SimplifyLoop(const std::vector<Vector2>& loop, float threshold) {
    // For the unit square from (0, 0), the split point is (1, 1) and the other two corners lie
    // about 0.71 from the diagonal. A threshold of 0.8 therefore leaves two points, which the
    // caller discards.
    const std::size_t n = loop.size();
    if (n < 3) return {};
    std::size_t far = 0;
    float farthest = -1;
    for (std::size_t i = 1; i < n; ++i) {
        const float d = (loop[i] - loop[0]).magnitude();
        if (d > farthest) farthest = d, far = i;
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    Simplify(loop, 0, far, threshold, keep);
    Simplify(loop, far, n, threshold, keep);
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(loop[i]);
    return out;
}

}  // namespace

// Collects the border edges of all opaque texels, then follows them from corner to corner until
// each is used. A single opaque texel gives (0, 0), (1, 0), (1, 1), (0, 1).
std::vector<std::vector<Vector2>> PolygonColliderGenerator::TraceLoops(const std::vector<bool>& opaque, int width,
                                                                      int height) {
    std::vector<std::vector<Vector2>> loops;
    if (width <= 0 || height <= 0 || opaque.size() != static_cast<std::size_t>(width) * height) return loops;
    // Positions outside the mask count as transparent, so shapes touching its rim are closed
    // there.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && opaque[static_cast<std::size_t>(y) * width + x];
    };
    // Outgoing boundary edges per texel corner, one bit per direction.
    const int cw = width + 1;
    // There is one more corner than texels each way: a 2 by 2 mask has 3 by 3 corners.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(cw) * (height + 1), 0);
    auto corner = [&](int x, int y) -> std::uint8_t& { return out[static_cast<std::size_t>(y) * cw + x]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!solid(x, y)) continue;
            if (!solid(x, y - 1)) corner(x, y) |= 1u << 0;          // bottom, rightwards
            if (!solid(x + 1, y)) corner(x + 1, y) |= 1u << 1;      // right side, upwards
            if (!solid(x, y + 1)) corner(x + 1, y + 1) |= 1u << 2;  // top, leftwards
            if (!solid(x - 1, y)) corner(x, y + 1) |= 1u << 3;      // left side, downwards
        }
    // Left turn first pairs each arriving edge with the leaving edge of the same texel, so that texels
    // touching at a corner give separate loops; every edge then lies on exactly one cycle.
    const std::vector<std::uint8_t> edges = out;
    // Reads the untouched copy, because the walk clears bits in out. The starting edge is cleared
    // first, and it must still be found here for the loop to notice that it has closed.
    auto leave = [&](int cx, int cy, int d) {
        const std::uint8_t here = edges[static_cast<std::size_t>(cy) * cw + cx];
        for (int turn : {1, 0, 3})
            if (here & (1u << ((d + turn) % 4))) return (d + turn) % 4;
        return -1;
    };
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x)
            for (int d0 = 0; d0 < 4; ++d0) {
                // A bit still set is an edge that no earlier loop has used, so each loop is traced
                // once.
                if (!(corner(x, y) & (1u << d0))) continue;
                std::vector<Vector2> loop;
                int cx = x, cy = y, d = d0, previous = -1;
                for (;;) {
                    corner(cx, cy) &= static_cast<std::uint8_t>(~(1u << d));
                    // A corner is recorded only where the direction changes. The start is always
                    // recorded, since previous begins at -1.
                    if (d != previous) loop.emplace_back(static_cast<float>(cx), static_cast<float>(cy));
                    previous = d;
                    cx += kDx[d];
                    cy += kDy[d];
                    const int next = leave(cx, cy, d);
                    // Position alone does not end the walk: one loop can pass a corner twice where
                    // two opaque texels meet diagonally, so the direction must match as well.
                    if (next < 0 || (cx == x && cy == y && next == d0)) break;
                    d = next;
                }
                if (loop.size() > 1 && previous == d0) loop.erase(loop.begin());  // no turn at the start
                loops.push_back(std::move(loop));
            }
    return loops;
}

bool PolygonColliderGenerator::SetDistanceThreshold(float value) {
    if (std::isnan(value)) {
        Console().Error(fmt::format("PolygonColliderGenerator.SetDistanceThreshold on {}: NaN is refused", name()));
        return false;
    }
    // The threshold is kept even if Regenerate then fails, and the result returned is that of
    // Regenerate. A value of -2 is stored as 0.
    distanceThreshold = value > 0 ? value : 0.0f;
    return Regenerate();
}

// Every check that can fail comes before the collider is fetched or added, so a refusal leaves the
// object unchanged. A fully transparent sprite is no failure: it stores an empty list of paths.
bool PolygonColliderGenerator::Regenerate() {
    const auto* renderer = object().GetComponent<SpriteRenderer>();
    const Sprite* sprite = renderer != nullptr ? renderer->sprite.Get() : nullptr;
    const Texture2D* texture = sprite != nullptr ? sprite->texture() : nullptr;
    if (texture == nullptr) {
        Console().Error(fmt::format("PolygonColliderGenerator.Regenerate on {}: no sprite with a texture", name()));
        return false;
    }
    if (!texture->readable) {
        Console().Error(fmt::format("PolygonColliderGenerator.Regenerate on {}: texture {} is not readable", name(),
                                    texture->name()));
        return false;
    }
    const Rect& rect = sprite->rect();
    // Rounded rather than cut off, so a rect width of 15.9999 still covers 16 texels.
    const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
    const int width = static_cast<int>(std::lround(rect.width)), height = static_cast<int>(std::lround(rect.height));
    std::vector<bool> opaque(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            opaque[static_cast<std::size_t>(y) * width + x] = texture->GetPixel(x0 + x, y0 + y).a > 0;
    const Vector2 pivot = sprite->pivot();
    const float ppu = sprite->pixelsPerUnit();
    std::vector<std::vector<Vector2>> paths;
    for (std::vector<Vector2>& loop : TraceLoops(opaque, width, height)) {
        // Converted before simplifying, so the threshold is measured in sprite units, not texels.
        // With pivot (8, 8) and 16 pixels per unit, corner (16, 0) becomes (0.5, -0.5).
        for (Vector2& p : loop) p = Vector2((p.x - pivot.x) / ppu, (p.y - pivot.y) / ppu);
        std::vector<Vector2> simplified = SimplifyLoop(loop, distanceThreshold);
        if (simplified.size() >= 3) paths.push_back(std::move(simplified));
    }
    auto* collider = object().GetComponent<PolygonCollider2D>();
    if (collider == nullptr) collider = &object().AddComponent<PolygonCollider2D>();
    collider->paths = std::move(paths);
    return true;
}

}  // namespace engine
