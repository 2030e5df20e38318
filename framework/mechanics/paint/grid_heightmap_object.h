#pragma once
// Lum::Grid::GridHeightmapObject: a rectangular lattice of heights that can lift a grid mesh when it is
// generated. Filled by GridHeightmapCreator; sample (r, c) sits at index c + r * (col + 1).
//
//   float y = heightmap.GetSample(r / float(row), c / float(col));
//
// Contracts:
// - GetSample clamps both fractions to 0..1 and rounds fraction x row (col) to the nearest sample, halves
//   to even, with the asset's own row and col. A sample the list does not hold (an asset never sampled, or
//   a list shorter than its lattice) reads 0.
#include <vector>

#include "engine/bundles/data_asset.h"

namespace Lum::Grid {

class GridHeightmapObject : public engine::DataAsset {
  public:
    float width = 1;
    float height = 1;
    int row = 1;
    int col = 1;
    std::vector<float> samples;

    float GetSample(float r, float c) const;
};

}  // namespace Lum::Grid
