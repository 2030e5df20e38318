#pragma once
// engine::RectTransform: the rectangle of a UI object. An object is a rectangle when it has this
// component; its Transform keeps the pose, and this component keeps the rectangle's anchoring.
//
//   auto& rect = panel.AddComponent<engine::RectTransform>();
//   rect.SetAnchors({0, 1}, {0, 1});       // top-left corner of the parent
//   rect.SetSizeDelta({200, 80});
//   rect.SetAnchoredPosition({100, -40});
//   std::array<engine::Vector3, 4> corners = rect.GetWorldCorners();
//
// Contracts:
// - With the parent rect P (size S, lower-left P.min; a parent without a RectTransform is the empty rect
//   at its origin), the anchor reference point is P.min + S x lerp(anchorMin, anchorMax, pivot), the own
//   size is (anchorMax - anchorMin) x S + sizeDelta, rect is (-pivot x size, size) in own local space and
//   the local position's xy is the anchor reference + anchoredPosition (z is the local z).
// - Writing the Transform's local position (any code, any tween) rewrites anchoredPosition. When the
//   parent's rect changes, or this object's anchors or pivot change, anchoredPosition is kept and the
//   local position moves; children follow, down the tree.
// - offsetMin = anchoredPosition - sizeDelta x pivot, offsetMax = anchoredPosition + sizeDelta x
//   (1 - pivot); each setter keeps the other edge.
// - Authored fields are applied when the component wakes (anchoredPosition only when the local x and y
//   are zero: a copy of a live object keeps its copied local position); later changes go through the
//   setters.
#include <array>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    void Awake() override;

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The own size, and the rect in local space.
    Vector2 size() const;
    Rect rect() const;
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    float localEulerZ() const;
    void SetLocalEulerZ(float degrees);

    // The parent's RectTransform, or none.
    RectTransform* parentRect() const;

  private:
    friend void RegisterUiTypes(TypeRegistry& types);

    Vector2 AnchorReference() const;
    void SetOffsets(const Vector2& min, const Vector2& max);
    // Re-derives the anchor reference after a re-parenting (the local position then carries over).
    void CheckParent() const;
    // Places the local position from anchoredPosition; children follow when the rect changed from
    // `before` or when the parent's resize changed this size.
    void Place(const Vector2& anchored, const Rect& before, bool parentResized = false);
    void ChildrenFollow();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;  // authored value, refreshed on each read: local xy - reference_
    mutable Vector2 reference_;
    mutable const Transform* referenceParent_ = nullptr;
    bool placed_ = false;
};

}  // namespace engine
