/*
 * Lays drinks out along the x axis of a container and turns touches into selection or scrolling.
 * AddItem appends at _xtail, the running length of the row, while a removal starts a timed slide
 * in which UpdateMove works out the slots and _xtail again. Update advances the slide first, then
 * reads the pointer, then eases the container back, so the spring-back sees the row length and
 * drag offset of the same frame. Awake has to run before AddItem, because it creates the container
 * and the collider that touches are tested against.
 */
#include "game/idle/product_selector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/plane.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "framework/core/game_input_manager.h"
#include "game/app/game_shake_mgr.h"
#include "game/idle/product_mgr.h"

namespace {

// Sets the local pose after the parent change, so t coincides with its parent whatever pose it had
// before.
void PlaceAtOrigin(engine::Transform& t, engine::Transform& parent) {
    t.SetParent(&parent, false);
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(engine::Vector3::one);
}

}  // namespace

void ProductSelector::Awake() {
    // The template only serves as a source for copies; AddItem switches each copy on itself.
    if (uiTemplate) uiTemplate->object().SetActive(false);
    engine::World& world = engine::World::Current();
    engine::SceneObject& rangeObj = world.CreateObject("range", &transform());
    PlaceAtOrigin(rangeObj.transform(), transform());
    const int layer = engine::Layers::Number(ProductItem::LAYER_NAME);
    // A negative layer number is not applied; the object then keeps the layer it was created with.
    if (layer >= 0) rangeObj.SetLayer(layer);
    auto& box = rangeObj.AddComponent<engine::BoxCollider>();
    // The y of dragSize and dragOffset goes to local z, which gives a slab 0.01 thick lying in the
    // shelf's xz plane.
    box.size = engine::Vector3(dragSize.x, 0.01f, dragSize.y);
    box.center = engine::Vector3(dragOffset.x, 0, dragOffset.y);
    _range = engine::Ref<engine::BoxCollider>(&box);
    engine::SceneObject& containerObj = world.CreateObject("container", &transform());
    PlaceAtOrigin(containerObj.transform(), transform());
    // Puts the row's start at the left edge: a containerSize.x of 5 gives -2.5, the same value
    // UpdateBack uses as its right bound.
    containerObj.transform().SetLocalPosition(engine::Vector3(-containerSize.x / 2, 0, 0));
    _container = engine::Ref<engine::Transform>(&containerObj.transform());
    _xtail = 0;
    _raycastMask = engine::Layers::Mask({ProductItem::LAYER_NAME});
}

// Returns null when no drink could be created or the filter refuses it; in both cases the row and
// _xtail are unchanged. The filter already sees Info, but the drink is not yet placed or sized.
ProductItem* ProductSelector::AddItem(const ProductInfo& info, const Filter& filter) {
    ProductMgr* mgr = ProductMgr::Instance();
    ProductItem* item = mgr ? mgr->CreateProductItem(info._resPath) : nullptr;
    if (!item) {
        engine::Console().Error("创建生产领带失败：" + object().name());
        return nullptr;
    }
    item->Info = info;
    if (filter && !filter(*item)) {
        mgr->ReleaseProductItem(item);
        return nullptr;
    }
    // The gap goes in front of each drink but the first, so _xtail has no trailing space. With
    // itemSpace 0.2 and two drinks of size 1, the centres are 0.5 and 1.7 and _xtail ends at 2.2.
    if (!_items.empty()) _xtail += itemSpace;
    PlaceAtOrigin(item->transform(), *_container);
    const float width = item->Box ? item->Box->size.x : 0.0f;
    // Measured between two world points, so the drink must already be under the container for its
    // scale there to count. Without a Box the size is 0.
    item->SizeInSelector = engine::Vector3::Distance(
        item->transform().position(), item->transform().TransformPoint(engine::Vector3(width, 0, 0)));
    item->transform().SetLocalPosition(engine::Vector3(_xtail + item->SizeInSelector / 2, 0, 0));
    ProductItemUI* view = item->View.Get();
    // A drink that already has a View keeps it; a template copy is made only when there is none.
    if (!view && uiTemplate) {
        engine::Ref<engine::SceneObject> copy =
            engine::Instantiate(engine::Ref<engine::SceneObject>(&uiTemplate->object()), item->transform());
        if (copy) {
            PlaceAtOrigin(copy->transform(), item->transform());
            view = copy->GetComponent<ProductItemUI>();
        }
    }
    if (view) {
        view->object().SetActive(true);
        item->SetView(view);
    }
    _items.emplace_back(item);
    _xtail += item->SizeInSelector;
    return item;
}

void ProductSelector::RemoveItem(ProductItem* item, bool destroy) {
    if (!item) return;
    auto found = std::find_if(_items.begin(), _items.end(), [item](const auto& r) { return r.Get() == item; });
    if (found == _items.end()) {
        engine::Console().Error("未找到需要移除的生产领带！");
        return;
    }
    const int index = static_cast<int>(found - _items.begin());
    _items.erase(found);
    // After the erase, index names the drink that followed the removed one. Removing the last
    // drink falls back to the new last one, and emptying the row gives GetItem(-1), so listeners
    // receive null.
    if (_focusItem.Get() == item) {
        ProductItem* next = index < GetCount() ? GetItem(index) : GetItem(GetCount() - 1);
        Select(next);
    }
    // Each removal restarts the slide clock; drinks still sliding continue from where they are.
    _isMoving = true;
    _moveTime = engine::Time().time();
    if (destroy)
        if (ProductMgr* mgr = ProductMgr::Instance()) mgr->ReleaseProductItem(item);
}

// The focus is stored before the event, so a listener that reads focusItem() gets the new drink.
// Selecting the current focus again raises no event.
void ProductSelector::Select(ProductItem* item) {
    if (item == _focusItem.Get()) return;
    _focusItem = engine::Ref<ProductItem>(item);
    OnSelectChanged.Invoke(item);
}

ProductItem* ProductSelector::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return _items[static_cast<std::size_t>(index)].Get();
}

void ProductSelector::Clear() {
    for (const auto& item : _items)
        if (item) engine::Destroy(item->object());
    _items.clear();
    _xtail = 0;
    _isMoving = false;
}

void ProductSelector::UpdateMove(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float length = 0;
    bool first = true;
    for (const auto& ref : _items) {
        ProductItem* item = ref.Get();
        // An entry whose drink is gone takes neither width nor spacing, so it leaves no hole.
        if (!item) continue;
        if (!first) length += itemSpace;
        first = false;
        const engine::Vector3 slot(length + item->SizeInSelector / 2, 0, 0);
        const engine::Vector3 at = item->transform().localPosition();
        // t applies to the distance still left, not to the distance at the start: a drink 1 away
        // is 0.75 away after t = 0.25 and 0.375 away after t = 0.5. Only t = 1 is sure to land on
        // the slot.
        item->transform().SetLocalPosition(at + (slot - at) * t);
        length += item->SizeInSelector;
    }
    // The full target length, whatever t is.
    _xtail = length;
}

// The point is in the shelf's own space, not the container's, so scrolling the container does not
// shift the reference. On false, local is left untouched.
bool ProductSelector::TouchWorldPos(const engine::Vector3& screen, engine::Vector3& local) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenRay(screen);
    const engine::Plane plane(transform().up(), transform().position());
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    local = transform().InverseTransformPoint(ray.GetPoint(enter));
    return true;
}

void ProductSelector::Update() {
    if (_isMoving) {
        const float elapsed = engine::Time().time() - _moveTime;
        if (moveDuration <= 0 || elapsed >= moveDuration) {
            UpdateMove(1);
            _isMoving = false;
        } else {
            UpdateMove(elapsed / moveDuration);
        }
    }
    UpdatePointer();
    if (_isBack) UpdateBack(engine::Time().deltaTime());
}

void ProductSelector::UpdatePointer() {
    using Input = Lum::GameInputManager;
    if (Input::IsTouchBegin() && !Input::IsTouchedUI()) {
        engine::Camera* camera = engine::Camera::main();
        std::optional<engine::RaycastHit> hit;
        if (camera) hit = engine::Physics::Raycast(camera->ScreenRay(Input::TouchPostion()), 250, _raycastMask);
        _raycastItem = nullptr;
        bool onShelf = false;
        if (hit && hit->collider) {
            ProductItem* drink = hit->collider->object().GetComponent<ProductItem>();
            // Only drinks of this row count; another drink on the same layer starts neither a tap
            // nor a scroll.
            if (drink && std::any_of(_items.begin(), _items.end(), [drink](const auto& r) { return r.Get() == drink; }))
                _raycastItem = engine::Ref<ProductItem>(drink);
            onShelf = _raycastItem || hit->collider.Get() == _range.Get();
        }
        if (onShelf) {
            _isTap = true;
            _isMoved = false;
            _touchUIPos = Input::TouchPostion();
            TouchWorldPos(_touchUIPos, _touchWorldPos);
        }
    }
    const bool held = Input::IsTouchBegin() || Input::IsTouchMoveing();
    // Runs on each frame without a touch. Selection comes before the reset and needs _isTap, so
    // one press selects at most once.
    if (!held) {
        if (_isTap && _raycastItem && !_isMoved) {
            if (GameShakeMgr* shake = GameShakeMgr::Instance()) shake->Shake(2, false);
            Select(_raycastItem.Get());
        }
        _isTap = false;
        _isMoved = false;
        _raycastItem = nullptr;
        return;
    }
    if (_isTap && Input::IsTouchMoved() && !_raycastItem) {
        _isMoved = true;
        if (isDragMove && _container) {
            engine::Vector3 now = _touchWorldPos;
            TouchWorldPos(Input::TouchPostion(), now);
            engine::Vector3 local = _container->localPosition();
            // _touchWorldPos advances every frame, so this adds only the newest step: from 0.2 to
            // 0.5 the row moves by 0.3.
            local.x += now.x - _touchWorldPos.x;
            _container->SetLocalPosition(local);
            _touchWorldPos = now;
            _isBack = true;
        }
    }
}

void ProductSelector::UpdateBack(float dt) {
    if (!_container) {
        _isBack = false;
        return;
    }
    const float right = -containerSize.x / 2;
    // With containerSize.x 5 and a row of 8, the container may lie between -5.5 and -2.5. A row
    // that fits makes both bounds equal, so it returns to the left edge.
    const float left = right - std::max(0.0f, _xtail - containerSize.x);
    engine::Vector3 local = _container->localPosition();
    // Also ends the motion after a snap: the snapping frame leaves _isBack set, and this inclusive
    // test clears it on the next one.
    if (local.x >= left && local.x <= right) {
        _isBack = false;
        return;
    }
    const float bound = local.x < left ? left : right;
    const float remaining = bound - local.x;
    if (std::abs(remaining) < 1e-4f) {
        local.x = bound;
    } else {
        // A speed of 5 and a dt of 0.02 cover a tenth of the remaining distance; the clamp keeps a
        // long frame from overshooting the bound.
        local.x += remaining * std::clamp(backLerpSpeed * dt, 0.0f, 1.0f);
        if (std::abs(bound - local.x) < 1e-4f) local.x = bound;
    }
    _container->SetLocalPosition(local);
}
