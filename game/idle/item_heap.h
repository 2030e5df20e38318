#pragma once
// ItemHeap: assigns items to an ordered list of places (the active children of _pointRoot, found when the
// component wakes). Once every place is taken, a positive _overlayCount lets further items onto overflow
// nodes that cycle over the last min(_overlayCount, places) places; without it they are refused.
//
//   ItemHeap::Node* node = heap.PushItem(coin, false, false, false);   // none: no room (console error)
//   heap.Clear();                                                      // items detached, left to their owner
//
// Overflow nodes are kept and reused after Clear. ItemCount counts overflow items too. CreatePoints is the
// authoring action that lays the places out as a grid (the sample heap's places come from it).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

class ItemHeap : public engine::Component {
  public:
    struct Node {
        engine::Ref<engine::Transform> point;
        engine::Ref<engine::SceneObject> item;
        bool overlay = false;
    };

    // Authored.
    engine::Ref<engine::Transform> _pointRoot;
    std::int32_t _overlayCount = 0;
    std::int32_t _xCount = 1;  // grid columns (below 1 counts as 1)
    std::int32_t _zCount = 1;  // grid rows
    float _yOffset = 0;        // height of the first layer
    engine::Vector3 _space;    // spacing along x, y (between layers) and z
    std::int32_t _count = 1;   // generated places
    bool _isGizmos = true;
    engine::Color _gizmosColor{1, 0, 0, 1};
    engine::Vector3 _gizmosCenter;
    engine::Vector3 _gizmosSize{0.25f, 0.25f, 0.25f};

    std::int32_t ItemCount = 0;

    // ItemCount 0, the places and one node per place again; without a point root a console error.
    void InitItemPoints();
    // The node the item went to (valid until the next push), or none: no item, or no room.
    Node* PushItem(engine::SceneObject* item, bool posReset, bool rotReset, bool scaleReset);
    Node* GetNode(int index);
    // The item of the last pushed node (detached; none when that node is empty); ItemCount - 1.
    engine::Ref<engine::SceneObject> PopItem();
    // Every item lying on a node, in node order, detached; ItemCount 0.
    std::vector<engine::Ref<engine::SceneObject>> PopAll();
    void Clear();
    // Lays _count places out as a grid under _pointRoot (reusing its children, destroying the extra ones at
    // once); writes the clamped _xCount and _zCount back.
    void CreatePoints();

    int PointCount() const { return static_cast<int>(_points.size()); }
    int NodeCount() const { return static_cast<int>(_nodes.size()); }
    const std::vector<engine::Ref<engine::Transform>>& Points() const { return _points; }

    void Awake() override;

  private:
    std::vector<engine::Ref<engine::Transform>> _points;
    std::vector<Node> _nodes;
};
