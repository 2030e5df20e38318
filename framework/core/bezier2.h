#pragma once
// CommonUtility::Bezier2: a quadratic Bezier curve over three control points; t is not clamped.
//
//   CommonUtility::Bezier2 arc(start, peak, end);
//   engine::Vector3 p = arc.GetPointAtTime(0.5f);   // (start + 2 peak + end) / 4
#include "engine/math/vector3.h"

namespace CommonUtility {

class Bezier2 {
  public:
    Bezier2(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2)
        : p0(p0), p1(p1), p2(p2) {}

    engine::Vector3 GetPointAtTime(float t) const {
        return p0 + (p1 - p0) * (2 * t) + (p0 - p1 * 2 + p2) * (t * t);
    }

    engine::Vector3 p0;
    engine::Vector3 p1;
    engine::Vector3 p2;
};

}  // namespace CommonUtility
