/*
 * Answers membership queries from a run-time copy of the authored lists, made on first need. The
 * queries call Share first, so they do not depend on Awake having run. The row and column query
 * reaches the column count through the sibling layer and its grid mesh, then ends in the index
 * query, which checks the list's bounds.
 */
#include "framework/mechanics/paint/grid_mask.h"
#include "engine/core/scene_object.h"

#include <cstdint>

#include "framework/mechanics/paint/grid_layer.h"
#include "framework/mechanics/paint/grid_mesh.h"

namespace Lum::Grid {

void GridMask::Awake() {
    Share();
}

void GridMask::Share() {
    // The null test makes this a single copy: later edits of _masks do not reach the shared list,
    // and pointers already handed out stay current.
    if (_sharedMasks == nullptr) _sharedMasks = std::make_shared<std::vector<bool>>(_masks);
    if (_sharedEdges == nullptr) _sharedEdges = std::make_shared<std::vector<float>>(_edges);
}

GridMask::Masks GridMask::GetMasks(bool clone) {
    Share();
    return clone ? std::make_shared<std::vector<bool>>(*_sharedMasks) : _sharedMasks;
}

GridMask::Edges GridMask::GetEdges(bool clone) {
    Share();
    return clone ? std::make_shared<std::vector<float>>(*_sharedEdges) : _sharedEdges;
}

bool GridMask::IsMask(int index) {
    Share();
    return index >= 0 && static_cast<std::size_t>(index) < _sharedMasks->size() &&
           (*_sharedMasks)[static_cast<std::size_t>(index)];
}

bool GridMask::IsMask(int r, int c) {
    GridLayer* layer = gridLayer();
    const GridMesh* grid = layer != nullptr ? layer->gridMesh() : nullptr;
    if (grid == nullptr) return false;
    // Widened before the product so that a large r does not overflow an int. With Col 4, vertex
    // (2, 3) is index 3 + 2 * 5 = 13.
    const std::int64_t index = static_cast<std::int64_t>(c) + static_cast<std::int64_t>(r) * (grid->Col() + 1);
    if (index < 0 || index > INT32_MAX) return false;
    return IsMask(static_cast<int>(index));
}

GridLayer* GridMask::gridLayer() {
    if (GridLayer* cached = _gridLayer.Get()) return cached;
    GridLayer* found = GetComponent<GridLayer>();
    _gridLayer = found;
    return found;
}

}  // namespace Lum::Grid
