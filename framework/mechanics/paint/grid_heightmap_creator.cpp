/*
 * Casts one ray per lattice point from a plane _sampleDistance above the object along its -up
 * axis, stores the hit heights in the object's local space in the height asset, then smooths them
 * in place. SampleHeightmap writes row, col and samples to the asset before it calls SampleSmooth,
 * because the smoothing reads its lattice from the asset and not from the settings here.
 */
#include "framework/mechanics/paint/grid_heightmap_creator.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/math/ray.h"
#include "engine/physics/physics.h"

namespace Lum::Grid {

void GridHeightmapCreator::SampleHeightmap() {
    GridHeightmapObject* asset = _heightmapObj.Get();
    if (asset == nullptr) {
        engine::Console().Error("数据对象不能为空！！！");
        return;
    }
    // Row and col are divisors in the local point below, so a zero would give non-finite
    // positions. The test stands before the first write to the asset.
    if (_sampleRow < 1 || _sampleCol < 1) {
        engine::Console().Error(fmt::format(
            "GridHeightmapCreator.SampleHeightmap on '{}': sample row and col must be at least 1 (row {}, col {})",
            name(), _sampleRow, _sampleCol));
        return;
    }
    asset->width = _sampleWidth;
    asset->height = _sampleHeight;
    asset->row = _sampleRow;
    asset->col = _sampleCol;
    const int row = _sampleRow, col = _sampleCol;
    // One more point than cells each way: row 2 and col 3 give 12 samples. The zero fill is what a
    // missed ray leaves behind, and it drops the heights of an earlier run.
    asset->samples.assign(static_cast<std::size_t>(row + 1) * static_cast<std::size_t>(col + 1), 0.0f);
    engine::Transform& frame = transform();
    const engine::Vector3 down = -frame.up();
    for (int r = 0; r <= row; ++r) {
        for (int c = 0; c <= col; ++c) {
            // With width 4 and col 2, columns 0, 1 and 2 fall at local x -2, 0 and 2.
            const engine::Vector3 local(_sampleWidth / static_cast<float>(col) * static_cast<float>(c) -
                                            _sampleWidth * 0.5f,
                                        _sampleDistance,
                                        _sampleHeight / static_cast<float>(row) * static_cast<float>(r) -
                                            _sampleHeight * 0.5f);
            const auto hit = engine::Physics::Raycast(engine::Ray(frame.TransformPoint(local), down),
                                                      _sampleDistance, _sampleMask);
            if (hit)
                asset->samples[static_cast<std::size_t>(c + r * (col + 1))] =
                    frame.InverseTransformPoint(hit->point).y;
        }
    }
    SampleSmooth(_smoothCount);
    engine::Console().Info(fmt::format("Sample Vertices: {}", asset->samples.size()));
}

void GridHeightmapCreator::SampleSmooth(int count) {
    GridHeightmapObject* asset = _heightmapObj.Get();
    if (asset == nullptr) return;
    const int row = asset->row, col = asset->col;
    // Below two rows or columns no sample is interior.
    if (row < 2 || col < 2) return;
    const std::size_t expected = static_cast<std::size_t>(row + 1) * static_cast<std::size_t>(col + 1);
    if (asset->samples.size() != expected) return;  // not a sampled lattice: nothing to smooth
    std::vector<float> copy;
    for (int pass = 0; pass < count; ++pass) {
        // Each pass reads this snapshot, so a sample already smoothed in the pass does not feed
        // its neighbours.
        copy = asset->samples;
        auto at = [&](int r, int c) { return copy[static_cast<std::size_t>(c + r * (col + 1))]; };
        // Border samples keep their sampled height. Staying inside them keeps the reads at r - 1,
        // r + 1, c - 1 and c + 1 within the lattice.
        for (int r = 1; r < row; ++r) {
            const int c0 = r % 2 == 0 ? -1 : 0;  // (c - 1, c) on even rows, (c, c + 1) on odd rows
            for (int c = 1; c < col; ++c) {
                const float sum = at(r, c) + at(r, c - 1) + at(r, c + 1) + at(r - 1, c + c0) +
                                  at(r - 1, c + c0 + 1) + at(r + 1, c + c0) + at(r + 1, c + c0 + 1);
                asset->samples[static_cast<std::size_t>(c + r * (col + 1))] = sum / 7.0f;
            }
        }
    }
}

}  // namespace Lum::Grid
