/*
 * Derives the height caps of a layer from its weights into one shared list, refilled in place so
 * that holders of the pointer see a rebuild. SetStretchHeight alone leaves the caps as they are
 * until RebuildHeights runs.
 */
#include "framework/mechanics/paint/grid_layer.h"
#include "engine/core/scene_object.h"

#include "framework/mechanics/paint/grid_mask.h"

namespace Lum::Grid {

void GridLayer::Awake() {
    SetStretchSoftness(_stretchSoftness);
    SetStretchHeight(_stretchHeight);
    // Comes last, since the caps multiply by the height clamped just above.
    RebuildHeights();
}

void GridLayer::SetStretchSoftness(float value) {
    _stretchSoftness = value < 0.001f ? 0.001f : value;
}

void GridLayer::SetStretchHeight(float value) {
    _stretchHeight = value < 0 ? 0 : value;
}

void GridLayer::RebuildHeights() {
    _heights->clear();
    _heights->reserve(_stretchWeights.size());
    for (const float weight : _stretchWeights) _heights->push_back(weight * _stretchHeight);
}

GridLayer::Heights GridLayer::GetHeights(bool clone) const {
    return clone ? std::make_shared<std::vector<float>>(*_heights) : _heights;
}

GridMask* GridLayer::gridMask() {
    if (GridMask* cached = _gridMask.Get()) return cached;
    GridMask* found = GetComponent<GridMask>();
    _gridMask = found;
    return found;
}

}  // namespace Lum::Grid
