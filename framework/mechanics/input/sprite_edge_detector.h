#pragma once
// SpriteEdgeDetector: traces the outer outline of the sprite shown by the SpriteRenderer on its object. The
// texture's alpha is thresholded into a mask (the whole texture, rows from the bottom), the first opaque
// pixel (columns first, then rows) heads an 8-neighbour contour walk, and the traced pixels become points
// in the sprite's local space (pivot at the origin, sprite units, z = 0), optionally halved by smoothing.
//
//   detector.SmoothCount(1);
//   detector.Detect();
//   for (const engine::Vector3& p : detector.GetEdgePoints(true)) ...
//
// Contracts:
// - The walk tries the seven directions after the one it came from, in circular order, and never steps
//   back; it closes the ring the first time the head is a candidate, or when no candidate is set. A walk
//   that uses up its (w x h) / 4 steps writes "Search step is over!!!" and keeps its open ring.
// - Detect's failures (no renderer, an unreadable texture) are console errors that leave _edgePoints as it
//   was; a sprite without opaque pixels traces an empty outline.
// - The pixels are read once (GetPixels); EdgePoint links are indices into the trace's point list.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/render_records.h"

class SpriteEdgeDetector : public engine::Component {
  public:
    struct EdgePoint {
        int r = 0;
        int c = 0;
        int prev = -1;
        int next = -1;
    };

    static constexpr int dir8[8][2] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};

    float _alphaCutoff = 0.5f;
    int _smoothCount = 0;
    std::vector<engine::Vector3> _edgePoints;

    float AlphaCutoff() const { return _alphaCutoff; }
    void SetAlphaCutoff(float value);
    int SmoothCount() const { return _smoothCount; }
    void SetSmoothCount(int value) { _smoothCount = value < 0 ? 0 : value; }

    void Detect();
    void DetectTexture(const engine::Sprite* sprite, int smooth, std::vector<engine::Vector3>& path);
    // Outside the texture: false. Cutoff 0: any alpha; 1: fully opaque; else alpha >= cutoff.
    static bool PixelMask(const engine::Texture2D& texture, const engine::Vector2& point, float alphaCutoff);
    void CalculatePath(const engine::Sprite& sprite, const std::vector<std::uint8_t>& masks, int smooth,
                       std::vector<engine::Vector3>& path);
    std::optional<EdgePoint> FindEdgeHead(int row, int col, const std::vector<std::uint8_t>& masks) const;
    // Walks from `curr` (an index into points()) and links the ring; row and col are the last row and column.
    void SearchEdgePoint(int head, int curr, int dir, int row, int col, int step, const std::vector<std::uint8_t>& masks);
    static void SmoothPath(std::vector<engine::Vector3>& path);
    std::vector<engine::Vector3> GetEdgePoints(bool isWorldSpace) const;

    // The last trace's ring, head first.
    const std::vector<EdgePoint>& points() const { return points_; }

  private:
    std::vector<EdgePoint> points_;
};
