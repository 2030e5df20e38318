/*
 * Maps a pair of fractions to the nearest stored height, so a mesh with another row and col count
 * can read the same asset.
 */
#include "framework/mechanics/paint/grid_heightmap_object.h"

#include <cstdint>

#include "engine/math/scalar_math.h"

namespace Lum::Grid {

float GridHeightmapObject::GetSample(float r, float c) const {
    namespace m = engine::math;
    const std::int64_t rr = m::RoundToInt(static_cast<double>(m::Clamp01(r) * static_cast<float>(row)));
    const std::int64_t cc = m::RoundToInt(static_cast<double>(m::Clamp01(c) * static_cast<float>(col)));
    // With row 2 and col 4, GetSample(0.5, 0.25) reads index 1 + 1 * 5 = 6.
    const std::int64_t index = cc + rr * (static_cast<std::int64_t>(col) + 1);
    if (index < 0 || index >= static_cast<std::int64_t>(samples.size())) return 0;
    return samples[static_cast<std::size_t>(index)];
}

}  // namespace Lum::Grid
