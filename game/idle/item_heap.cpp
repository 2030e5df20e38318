/*
 * Keeps items as a stack over a vector of nodes, where ItemCount is both the number held and the
 * index of the next node to fill. InitItemPoints builds one node per active child of the root, and
 * PushItem appends overflow nodes behind them when the count runs past the end. PopItem and PopAll
 * empty nodes but leave them in the vector, so later pushes refill them in the same order.
 * CreatePoints works only on the scene children; the node list takes up a new layout when
 * InitItemPoints runs again.
 */
#include "game/idle/item_heap.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/world.h"

namespace {

constexpr const char* kNoPointRoot = "未配置位置根节点！";

void Detach(engine::SceneObject& item) {
    item.transform().SetParent(nullptr, true);
}

}  // namespace

void ItemHeap::Awake() {
    InitItemPoints();
}

// Nodes are dropped without detaching their items, which stay parented where they were. Without a
// root there are no places, so PushItem refuses everything.
void ItemHeap::InitItemPoints() {
    ItemCount = 0;
    _points.clear();
    _nodes.clear();
    engine::Transform* root = _pointRoot.Get();
    if (root == nullptr) {
        engine::Console().Error(kNoPointRoot);
        return;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform& child = root->GetChild(i);
        if (!child.object().activeSelf()) continue;
        _points.emplace_back(&child);
        _nodes.push_back(Node{engine::Ref<engine::Transform>(&child), {}, false});
    }
}

ItemHeap::Node* ItemHeap::PushItem(engine::SceneObject* item, bool posReset, bool rotReset, bool scaleReset) {
    if (item == nullptr) {
        engine::Console().Error("不能放入空物品！！！");
        return nullptr;
    }
    const int places = PointCount();
    // Passing this test means a missing node implies a positive _overlayCount, so k below is at
    // least 1 and the modulo is defined.
    if (places == 0 || (ItemCount >= places && _overlayCount <= 0)) {
        engine::Console().Error("没有可放置的位置！！!");
        return nullptr;
    }
    Node* node = GetNode(ItemCount);
    if (node == nullptr) {
        const int k = std::min(places, _overlayCount);
        // With 5 places and _overlayCount 2, k is 2: items 5, 6 and 7 go to places 3, 4 and 3.
        const int point = (ItemCount - places) % k + std::max(0, places - k);
        _nodes.push_back(Node{_points[static_cast<std::size_t>(point)], {}, true});
        node = &_nodes.back();
    }
    node->item = engine::Ref<engine::SceneObject>(item);
    engine::Transform& transform = item->transform();
    transform.SetParent(node->point.Get(), true);
    if (posReset) transform.SetLocalPosition(engine::Vector3::zero);
    if (rotReset) transform.SetLocalRotation(engine::Quaternion::identity);
    if (scaleReset) transform.SetLocalScale(engine::Vector3::one);
    ++ItemCount;
    return node;
}

ItemHeap::Node* ItemHeap::GetNode(int index) {
    if (index < 0 || index >= NodeCount()) return nullptr;
    return &_nodes[static_cast<std::size_t>(index)];
}

engine::Ref<engine::SceneObject> ItemHeap::PopItem() {
    if (ItemCount <= 0) return {};
    engine::Ref<engine::SceneObject> item;
    if (Node* node = GetNode(ItemCount - 1)) {
        item = node->item;
        node->item = {};
        if (engine::SceneObject* object = item.Get()) Detach(*object);
    }
    // The count drops even if the node's object is gone, so the next pop moves on to the node
    // below.
    --ItemCount;
    return item;
}

std::vector<engine::Ref<engine::SceneObject>> ItemHeap::PopAll() {
    std::vector<engine::Ref<engine::SceneObject>> items;
    // Walks kept overflow nodes too; empty ones add nothing, so the result can be shorter than
    // ItemCount was.
    for (Node& node : _nodes) {
        if (engine::SceneObject* object = node.item.Get()) {
            Detach(*object);
            items.push_back(node.item);
        }
        node.item = {};
    }
    ItemCount = 0;
    return items;
}

void ItemHeap::Clear() {
    PopAll();
}

void ItemHeap::CreatePoints() {
    engine::Transform* root = _pointRoot.Get();
    if (root == nullptr) {
        engine::Console().Error(kNoPointRoot);
        return;
    }
    // Clamped first because layer and columns are divisors below.
    _xCount = std::max(1, _xCount);
    _zCount = std::max(1, _zCount);
    const int columns = _xCount;
    const int rows = _zCount;
    const int layer = columns * rows;
    const int count = std::max(0, _count);
    for (int i = 0; i < count; ++i) {
        const int level = i / layer;
        const int row = (i % layer) / columns;
        const int column = (i % layer) % columns;
        // Centres the grid on the root in x and z. With 3 columns, 2 rows and spacing 1, i = 7
        // gives level 1, row 0, column 1, so x = 0 and z = 0.5.
        const engine::Vector3 position(_space.x * static_cast<float>(column) - _space.x * static_cast<float>(columns - 1) / 2,
                                       _yOffset + _space.y * static_cast<float>(level),
                                       _space.z * static_cast<float>(rows - 1) / 2 - _space.z * static_cast<float>(row));
        engine::Transform* point = i < root->childCount() ? &root->GetChild(i)
                                                          : &engine::World::Current().CreateObject("", root).transform();
        point->SetSiblingIndex(i);
        point->object().SetName(fmt::format("point_{:03d}", i));
        point->SetLocalPosition(position);
    }
    while (root->childCount() > count) engine::DestroyImmediate(root->GetChild(root->childCount() - 1).object());
}
