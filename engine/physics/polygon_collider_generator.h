#pragma once
// engine::PolygonColliderGenerator: fills the object's PolygonCollider2D with the outlines of its sprite's
// opaque texels, simplified by a distance threshold. It stands in for the platform's collider generator.
//
//   generator.SetDistanceThreshold(0);   // every corner of every outline; regenerates
//
// Contracts of Regenerate:
// - It reads the SpriteRenderer's sprite over the texels of its rect; opaque means alpha > 0.
// - Every boundary between opaque and transparent texels is traced along texel edges into closed loops;
//   texels that touch only at a corner belong to different loops. Outer loops run counter-clockwise and
//   holes clockwise, with y up.
// - Loops are ordered by where a scan from the bottom row, left to right, first meets them, and each starts
//   there. Only corners where the boundary turns are kept.
// - Each loop is simplified by Douglas-Peucker with the threshold (sprite units), keeping its start point
//   and the point farthest from it; a loop left with fewer than 3 points is dropped. Threshold 0 keeps every
//   corner.
// - Points are in sprite-local units, (corner - pivot) / pixelsPerUnit, written into the collider (added
//   when missing).
// - No sprite, no texture or an unreadable one: a console error and the collider unchanged.
// SetDistanceThreshold(v) takes max(v, 0) and regenerates; NaN is refused.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class PolygonColliderGenerator : public Component {
  public:
    float distanceThreshold = 0.01f;

    bool SetDistanceThreshold(float value);
    bool Regenerate();

    // The traced loops of an opaque mask (width x height, rows from the bottom), in texel corners, before
    // simplification: exposed for tests and tools.
    static std::vector<std::vector<Vector2>> TraceLoops(const std::vector<bool>& opaque, int width, int height);
};

}  // namespace engine
