#pragma once
// ProductSelector: the production mode's shelf, a row of drinks laid out from the shelf's left edge in
// container units, each with a price label. A tap selects a drink; removing one closes the gap with a short
// slide; with isDragMove the row can be dragged sideways and springs back inside its bounds.
//
//   ProductItem* beer = shelf.AddItem(info, [](ProductItem&) { return true; });
//   shelf.OnSelectChanged.Add([](ProductItem* now) { ... });
//   shelf.RemoveItem(beer, false);   // the drink moving into its place is selected
//
// Contracts:
// - A slide recomputes every slot from the left each frame; moveDuration <= 0 applies the end at once.
// - The spring-back moves by clamp(backLerpSpeed·dt, 0, 1) of the remaining distance and snaps to the bound
//   below 1e-4, so that it ends (a pure fraction can stall a few float steps short).
// - A press over the UI is ignored. A press that began on a drink never scrolls but still selects.
// - A ray that misses the shelf's plane keeps the last plane point, so the row does not move.
// - Clear destroys the drink objects rather than pooling them.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "game/idle/product_info.h"
#include "game/idle/product_item.h"

class ProductSelector : public engine::Component {
  public:
    using Filter = std::function<bool(ProductItem&)>;

    engine::Ref<ProductItemUI> uiTemplate;
    engine::Vector2 containerSize{5, 2};
    float itemSpace = 0;
    float moveDuration = 0.25f;
    bool isDragMove = false;
    engine::Vector2 dragSize{1, 1};
    engine::Vector2 dragOffset{0, 0};
    float backLerpSpeed = 5;

    engine::Multicast<ProductItem*> OnSelectChanged;

    void Awake() override;
    void Update() override;

    ProductItem* AddItem(const ProductInfo& info, const Filter& filter);
    void RemoveItem(ProductItem* item, bool destroy);
    void Select(ProductItem* item);
    void Select(int index) { Select(GetItem(index)); }
    ProductItem* GetItem(int index) const;
    int GetCount() const { return static_cast<int>(_items.size()); }
    void Clear();
    void UpdateMove(float t);

    ProductItem* focusItem() const { return _focusItem.Get(); }
    engine::Transform* container() const { return _container.Get(); }
    engine::BoxCollider* range() const { return _range.Get(); }
    float xtail() const { return _xtail; }
    bool isMoving() const { return _isMoving; }
    bool isBack() const { return _isBack; }

  private:
    bool TouchWorldPos(const engine::Vector3& screen, engine::Vector3& local) const;
    void UpdatePointer();
    void UpdateBack(float dt);

    std::vector<engine::Ref<ProductItem>> _items;
    engine::Ref<engine::BoxCollider> _range;
    engine::Ref<engine::Transform> _container;
    float _xtail = 0;
    bool _isMoving = false;
    float _moveTime = 0;
    engine::Ref<ProductItem> _raycastItem;
    int _raycastMask = 0;
    bool _isTap = false;
    bool _isMoved = false;
    bool _isBack = false;
    engine::Vector3 _touchUIPos;
    engine::Vector3 _touchWorldPos;
    engine::Ref<ProductItem> _focusItem;
};
