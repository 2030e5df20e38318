#pragma once
// Lum::Grid::GridMask: the region of a layer: one membership flag (and one authored edge value) per lattice
// vertex. The outlines are held for the authoring tools, which derive the lists from them; the run time only
// reads the lists.
//
//   if (mask.IsMask(r, c)) ...
//
// Contracts:
// - Awake takes the authored lists as the mask's own run-time lists (so does the first GetMasks, GetEdges or
//   IsMask before it). GetMasks(false) / GetEdges(false) give those lists (the same pointer each time);
//   true a new copy.
// - IsMask(index) is false outside 0..count - 1. IsMask(r, c) takes Col from the layer's grid mesh and is
//   false without a layer or grid mesh.
// - gridLayer() looks the sibling GridLayer up on first use and caches it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Lum::Grid {

class GridLayer;

class GridMask : public engine::Component {
  public:
    using Masks = std::shared_ptr<std::vector<bool>>;
    using Edges = std::shared_ptr<std::vector<float>>;

    // Authored.
    engine::Ref<engine::Transform> m_samplerTrans;
    std::vector<engine::Ref<engine::Component>> _outerSplines;
    std::vector<engine::Ref<engine::Component>> _innerSplines;
    std::vector<bool> _masks;
    std::vector<float> _edges;

    void Awake() override;

    GridLayer* gridLayer();
    const std::vector<engine::Ref<engine::Component>>& OuterSplines() const { return _outerSplines; }
    const std::vector<engine::Ref<engine::Component>>& InnerSplines() const { return _innerSplines; }

    Masks GetMasks(bool clone);
    Edges GetEdges(bool clone);
    bool IsMask(int index);
    bool IsMask(int r, int c);

  private:
    void Share();

    engine::Ref<GridLayer> _gridLayer;
    Masks _sharedMasks;
    Edges _sharedEdges;
};

}  // namespace Lum::Grid
