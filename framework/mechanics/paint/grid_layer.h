#pragma once
// Lum::Grid::GridLayer: one layer of a painted grid: a region (its sibling GridMask) with a per-vertex height
// cap and, optionally, a paint colour of its own. The stretch weights are authored; the caps derive from them.
//
//   auto caps = layer.GetHeights(false);        // the layer's own list, shared
//
// Contracts:
// - Awake applies the setter rules to the authored values (StretchSoftness at least 0.001, StretchHeight at
//   least 0), then rebuilds the caps as weight x StretchHeight, one per weight, in lattice order.
// - GetHeights(false) gives the layer's own list (the same pointer each time); GetHeights(true) a new copy.
// - gridMask() looks the sibling GridMask up on first use and caches it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "framework/mechanics/paint/grid_mesh.h"

namespace Lum::Grid {

class GridMesh;
class GridMask;

class GridLayer : public engine::Component {
  public:
    using Heights = std::shared_ptr<std::vector<float>>;

    // Authored.
    engine::Ref<GridMesh> _gridMesh;
    float _stretchSoftness = 0.001f;
    engine::Curve _softnessCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    float _stretchHeight = 0.05f;
    std::vector<float> _stretchWeights;
    bool useSelfColor = false;
    engine::Color selfColor = engine::Color(0, 0, 0, 0);

    void Awake() override;

    GridMesh* gridMesh() const { return _gridMesh.Get(); }
    float StretchSoftness() const { return _stretchSoftness; }
    void SetStretchSoftness(float value);
    const engine::Curve& SoftnessCurve() const { return _softnessCurve; }
    void SetSoftnessCurve(engine::Curve curve) { _softnessCurve = std::move(curve); }
    float StretchHeight() const { return _stretchHeight; }
    void SetStretchHeight(float value);
    GridMask* gridMask();

    Heights GetHeights(bool clone) const;
    // Rebuilds the caps from the weights (Awake does it once).
    void RebuildHeights();

  private:
    engine::Ref<GridMask> _gridMask;
    Heights _heights = std::make_shared<std::vector<float>>();
};

}  // namespace Lum::Grid
