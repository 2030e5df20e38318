#pragma once
// Axis-aligned 2D rectangle: origin (x, y) at the bottom-left, width and height.
// Setting xMin/yMin moves that edge and keeps the max edge; setting xMax/yMax keeps the min edge.
// `Contains` includes the min edges and excludes the max edges; `Overlaps` needs a shared interior.
//
//   engine::Rect r(0, 0, 100, 50);
//   r.SetXMin(10);                     // x = 10, width = 90: the right edge stays at 100
//   bool inside = r.Contains({10, 0}); // true; {100, 0} is outside
//   r.ToString();                      // "(x:10.00, y:0.00, width:90.00, height:50.00)"
#include <string>

#include "engine/math/scalar_math.h"
#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    constexpr void SetXMin(float v) {
        const float right = xMax();
        x = v;
        width = right - v;
    }
    constexpr void SetYMin(float v) {
        const float top = yMax();
        y = v;
        height = top - v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetPosition(const Vector2& p) { x = p.x, y = p.y; }
    constexpr void SetSize(const Vector2& s) { width = s.x, height = s.y; }
    constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f, y = c.y - height * 0.5f; }

    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // "(x:0.00, y:0.00, width:1.00, height:1.00)": two decimals, invariant.
    std::string ToString() const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
