#pragma once
// Automatic layout: layout sources (text, image with a sprite, horizontal group) give min and preferred
// sizes; HorizontalLayoutGroup places its children in a row; ContentSizeFitter sizes its own rect.
//
//   auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
//   row.spacing = 20;
//   row.childAlignment = engine::TextAnchor::MiddleCenter;
//   bar.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
//   engine::LayoutRebuilder::ForceRebuildImmediate(bar.GetComponent<engine::RectTransform>());
//
// Contracts:
// - GetMinSize/GetPreferredSize(rect, axis) are the largest value over the object's enabled layout
//   sources; 0 without any.
// - A HorizontalLayoutGroup arranges its active children that are rectangles, in child order, left to
//   right, anchoring each at the top-left corner; the row as a whole is aligned inside the padded rect and
//   each child within the padded height. With childControlWidth/Height the child's preferred size is
//   applied first. Its min and preferred widths are the padding plus the children's sizes plus the
//   spacings; its heights are the padding plus the tallest child.
// - A ContentSizeFitter sets each fitted axis of its rect to the min or preferred size (keeping its
//   anchors).
// - Rebuild (the render step, every frame, and ForceRebuildImmediate for one subtree): every active,
//   enabled fitter and group is applied, sizes children-first, then positions parents-first.
#include "engine/core/component.h"

namespace engine {

class RectTransform;
class SceneObject;
class TypeRegistry;

// A component that has a layout size.
class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    // False when it has nothing to say (an image without a sprite).
    virtual bool HasLayoutSize() const = 0;
    // axis 0 is horizontal, 1 vertical.
    virtual float LayoutMinSize(int axis) const = 0;
    virtual float LayoutPreferredSize(int axis) const = 0;
};

class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class HorizontalLayoutGroup : public Component, public LayoutSource {
  public:
    float spacing = 0.0f;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void OnEnable() override;
    bool HasLayoutSize() const override { return true; }
    float LayoutMinSize(int axis) const override;
    float LayoutPreferredSize(int axis) const override;

    // Applies the preferred sizes to the children (when controlled) and arranges them.
    void SetChildSizes();
    void ArrangeChildren();

  private:
    float Measure(int axis, bool preferred) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void OnEnable() override;
    void Fit();
};

class LayoutRebuilder {
  public:
    static void ForceRebuildImmediate(RectTransform* rect);
    // Every loaded scene of the current World (the render step).
    static void RebuildAll();
};

}  // namespace engine
