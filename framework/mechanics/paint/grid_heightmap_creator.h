#pragma once
// Lum::Grid::GridHeightmapCreator: fills a GridHeightmapObject by casting rays down onto the scene's
// colliders over a rectangular sample lattice centred on its object. An authoring command: nothing in the
// game calls it.
//
//   creator._heightmapObj = heightmap;
//   creator._sampleMask = engine::Layers::Mask({"Default"});
//   creator.SampleHeightmap();
//
// Contracts:
// - SampleHeightmap without an asset logs "数据对象不能为空！！！" and stops; a sample row or col below 1 is
//   refused with a console error, the asset's samples kept. Each ray starts at the local point
//   (width / col * c - width / 2, sampleDistance, height / row * r - height / 2) taken to world space, runs
//   along -up at most sampleDistance, against _sampleMask (0 hits nothing); a hit stores the hit point's
//   local y, a miss 0. Then SampleSmooth(_smoothCount), then "Sample Vertices: <count>".
// - SampleSmooth(count) runs count passes when row and col are both at least 2; each interior sample
//   becomes the mean of seven samples of the previous pass: itself, its left and right neighbours, and in
//   the rows above and below the columns (c - 1, c) on even rows and (c, c + 1) on odd rows - the pairs
//   the grid's own kernels read on the staggered lattice, kept here although the sample lattice is
//   rectangular, so that a smoothed height map matches the smoothing of the paint.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/mechanics/paint/grid_heightmap_object.h"

namespace Lum::Grid {

class GridHeightmapCreator : public engine::Component {
  public:
    engine::Ref<GridHeightmapObject> _heightmapObj;
    int _sampleMask = 0;
    float _sampleDistance = 5;
    float _sampleWidth = 1;
    float _sampleHeight = 1;
    int _sampleRow = 1;
    int _sampleCol = 1;
    int _smoothCount = 1;

    void SampleHeightmap();
    void SampleSmooth(int count);
};

}  // namespace Lum::Grid
