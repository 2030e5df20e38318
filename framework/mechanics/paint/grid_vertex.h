#pragma once
// Lum::Grid::GridVertex: the painted state of one lattice vertex of a GridSurface.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Lum::Grid {

struct GridVertex {
    engine::Vector3 vertex;  // base position, in the mesh's local frame
    float height = 0;        // painted height above the base (below it on a lowering surface)
    engine::Color color = engine::Color::white;
    std::int32_t mask = 0;   // bit n - 1 set: the vertex belongs to layer n
    bool cFlag = false;      // holds paint: its height was last set to 0.001 or more by ModifyHeightColor
    bool cBlur = false;      // a colour blur is pending
};

}  // namespace Lum::Grid
