/*
 * Traces the outline of a sprite's opaque pixels and stores it as a list of local points. Detect
 * checks the renderer and texture, DetectTexture turns alpha into a mask, and CalculatePath finds
 * a first pixel, walks the edge, converts pixels to local units and smooths. The walk works in
 * points_, a list linked by indices that is cleared for each run. Only the outline reached from
 * the first pixel found is traced, so separate islands and inner holes add nothing.
 */
#include "framework/mechanics/input/sprite_edge_detector.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/math/scalar_math.h"
#include "engine/render/renderer.h"

namespace {

bool Passes(float alpha, float cutoff) {
    // A plain >= would let fully transparent pixels pass at cutoff 0.
    if (cutoff == 0.0f) return alpha != 0.0f;
    if (cutoff == 1.0f) return alpha == 1.0f;
    return alpha >= cutoff;
}

}  // namespace

void SpriteEdgeDetector::SetAlphaCutoff(float value) { _alphaCutoff = engine::math::Clamp(value, 0.0f, 1.0f); }

bool SpriteEdgeDetector::PixelMask(const engine::Texture2D& texture, const engine::Vector2& point, float alphaCutoff) {
    const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return false;
    return Passes(texture.GetPixel(x, y).a, alphaCutoff);
}

void SpriteEdgeDetector::Detect() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        engine::Console().Error(fmt::format("SpriteEdgeDetector: no SpriteRenderer on \"{}\"", name()));
        return;
    }
    const engine::Sprite* sprite = renderer->sprite.Get();
    if (sprite == nullptr || sprite->texture() == nullptr) return;
    if (!sprite->texture()->readable) {
        engine::Console().Error(fmt::format(
            "SpriteEdgeDetector could not be regenerated because on \"{}\" because the sprite does not allow "
            "read/write operations.",
            name()));
        return;
    }
    DetectTexture(sprite, _smoothCount, _edgePoints);
}

void SpriteEdgeDetector::DetectTexture(const engine::Sprite* sprite, int smooth, std::vector<engine::Vector3>& path) {
    if (sprite == nullptr || sprite->texture() == nullptr) return;
    const engine::Texture2D& texture = *sprite->texture();
    const int w = texture.width(), h = texture.height();
    const std::vector<engine::Color> pixels = texture.GetPixels();
    // One byte per pixel: filling a bit vector costs more than reading the colours.
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)));
    // On a size mismatch the mask stays all zero, so no head is found and the path comes out
    // empty.
    if (pixels.size() == masks.size()) {
        const float cutoff = _alphaCutoff;
        for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = Passes(pixels[i].a, cutoff) ? 1 : 0;
    }
    CalculatePath(*sprite, masks, smooth, path);
}

std::optional<SpriteEdgeDetector::EdgePoint> SpriteEdgeDetector::FindEdgeHead(int row, int col,
                                                                              const std::vector<std::uint8_t>& masks) const {
    // Columns are the outer loop, so the head is the lowest-row opaque pixel of the leftmost
    // occupied column.
    for (int c = 0; c < col; ++c)
        for (int r = 0; r < row; ++r)
            if (masks[static_cast<std::size_t>(r) * col + c]) return EdgePoint{r, c, -1, -1};
    return std::nullopt;
}

// Here row and col are the last valid indices, not counts as in FindEdgeHead; hence the inclusive
// bounds test and the stride of col + 1. Points are addressed by index because push_back may move
// the vector's storage.
void SpriteEdgeDetector::SearchEdgePoint(int head, int curr, int dir, int row, int col, int step,
                                         const std::vector<std::uint8_t>& masks) {
    auto close = [&](int at) {
        points_[at].next = head;
        points_[head].prev = at;
    };
    for (int s = 0; s < step; ++s) {
        bool moved = false;
        // Entry dir itself is not tried, only the seven after it. A step along entry 2 sets dir to
        // 6, so the next search tries 7, 0, 1, 2, 3, 4, 5.
        for (int i = 1; i <= 7; ++i) {
            const int nd = (dir + i) % 8;
            const int r = points_[curr].r + dir8[nd][0], c = points_[curr].c + dir8[nd][1];
            if (r < 0 || r > row || c < 0 || c > col) continue;
            // The head is tested before the mask; otherwise it would be appended again and the
            // loop would not close.
            if (r == points_[head].r && c == points_[head].c) {
                close(curr);
                return;
            }
            if (masks[static_cast<std::size_t>(r) * (col + 1) + c]) {
                points_.push_back(EdgePoint{r, c, curr, -1});
                const int added = static_cast<int>(points_.size()) - 1;
                points_[curr].next = added;
                curr = added;
                dir = (nd + 4) % 8;
                moved = true;
                break;
            }
        }
        // A dead end is linked straight back to the head; a lone pixel becomes its own successor.
        if (!moved) {
            close(curr);
            return;
        }
    }
    engine::Console().Error("Search step is over!!!");
}

void SpriteEdgeDetector::CalculatePath(const engine::Sprite& sprite, const std::vector<std::uint8_t>& masks, int smooth,
                                       std::vector<engine::Vector3>& path) {
    path.clear();
    points_.clear();
    const engine::Texture2D* texture = sprite.texture();
    if (texture == nullptr) return;
    const int w = texture->width(), h = texture->height();
    if (w <= 0 || h <= 0 || masks.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
    const std::optional<EdgePoint> head = FindEdgeHead(h, w, masks);
    if (!head) return;
    points_.push_back(*head);
    // The step limit bounds the walk to a quarter of the pixel count: 1024 steps for a 64 by 64
    // texture.
    SearchEdgePoint(0, 0, 7, h - 1, w - 1, (w * h) / 4, masks);

    const engine::Vector2 pivot = sprite.pivot();
    const engine::Vector3 size = sprite.bounds().size();
    int at = 0;
    // The walk stops at 0, the closed head, and also at -1, the open tail left when the steps run
    // out.
    do {
        const EdgePoint& p = points_[at];
        // The pivot is subtracted in pixels before scaling: for a width of 100, size.x of 2 and
        // pivot.x of 50, column 75 maps to 0.5.
        path.emplace_back((static_cast<float>(p.c) - pivot.x) * size.x / static_cast<float>(w),
                          (static_cast<float>(p.r) - pivot.y) * size.y / static_cast<float>(h), 0.0f);
        at = p.next;
    } while (at > 0);
    for (int i = 0; i < smooth; ++i) SmoothPath(path);
}

void SpriteEdgeDetector::SmoothPath(std::vector<engine::Vector3>& path) {
    if (path.size() <= 1) return;
    // The first point is repeated so that the last one has a partner: 5 points become 6, then 3.
    if (path.size() % 2 == 1) path.push_back(path.front());
    const std::size_t half = path.size() / 2;
    // Writing in place works because k never exceeds 2k, so no unread pair is overwritten.
    for (std::size_t k = 0; k < half; ++k) path[k] = (path[2 * k] + path[2 * k + 1]) * 0.5f;
    path.resize(half);
}

std::vector<engine::Vector3> SpriteEdgeDetector::GetEdgePoints(bool isWorldSpace) const {
    // Working on a copy keeps _edgePoints in local space.
    std::vector<engine::Vector3> out = _edgePoints;
    if (isWorldSpace)
        for (engine::Vector3& p : out) p = transform().TransformPoint(p);
    return out;
}
