/*
 * Sizes and places UI rectangles in two passes over the object tree. SizesChildrenFirst lets
 * groups size their children and fitters size their own rect; PositionsParentsFirst then lets
 * groups place their children, which needs the final sizes. Both passes get measurements from the
 * layout sources on each object. A group is itself such a source, so measuring can recurse through
 * nested groups.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/core/component_cast.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/core/world.h"

namespace engine {
namespace {

template <typename Value>
float LargestOver(const RectTransform& rect, Value&& value) {
    float best = 0.0f;
    for (Component* c : rect.object().components()) {
        auto* source = detail::CastComponent<LayoutSource>(c);
        if (source == nullptr || !c->enabled() || !source->HasLayoutSize()) continue;
        best = std::max(best, value(*source));
    }
    return best;
}

std::vector<RectTransform*> ArrangedChildren(const Transform& t) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i).object();
        if (!child.activeSelf()) continue;
        if (RectTransform* rect = child.GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

// 0 start, 0.5 centre, 1 end of each axis; y counts from the top.
Vector2 AlignmentOf(TextAnchor anchor) {
    // Relies on the order of TextAnchor, three per row from the top: MiddleRight is 5, so x = (5 %
    // 3) * 0.5 = 1 and y = (5 / 3) * 0.5 = 0.5.
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Takes the first active one, so a second group or fitter on the same object has no effect.
template <typename T>
T* Active(const SceneObject& obj) {
    for (Component* c : obj.components())
        if (auto* t = detail::CastComponent<T>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
}

void SizesChildrenFirst(SceneObject& obj) {
    if (!obj.activeInHierarchy()) return;
    if (auto* rect = obj.GetComponent<RectTransform>()) rect->anchoredPosition();  // refreshes the field
    Transform& t = obj.transform();
    // Nested fitters must set their rects before this object adds them up; in the opposite order a
    // changed size would need another rebuild for each level it has to climb.
    for (int i = 0; i < t.childCount(); ++i) SizesChildrenFirst(t.GetChild(i).object());
    if (auto* group = Active<HorizontalLayoutGroup>(obj)) group->SetChildSizes();
    if (auto* fitter = Active<ContentSizeFitter>(obj)) fitter->Fit();
}

void PositionsParentsFirst(SceneObject& obj) {
    if (!obj.activeInHierarchy()) return;
    if (auto* group = Active<HorizontalLayoutGroup>(obj)) group->ArrangeChildren();
    Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) PositionsParentsFirst(t.GetChild(i).object());
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LargestOver(rect, [axis](const LayoutSource& s) { return s.LayoutMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return LargestOver(rect, [axis](const LayoutSource& s) { return s.LayoutPreferredSize(axis); });
}

void HorizontalLayoutGroup::OnEnable() {
    detail::EnsureUiFrame();
}

void ContentSizeFitter::OnEnable() {
    detail::EnsureUiFrame();
}

float HorizontalLayoutGroup::Measure(int axis, bool preferred) const {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    float total = 0.0f;
    int count = 0;
    for (RectTransform* child : ArrangedChildren(transform())) {
        const float size = !controlled ? child->size()[static_cast<std::size_t>(axis)]
                           : preferred ? LayoutUtility::GetPreferredSize(*child, axis)
                                       : LayoutUtility::GetMinSize(*child, axis);
        // Uncontrolled children of 40x20 and 60x30, with spacing 10 and padding 5 on each side,
        // measure 40 + 60 + 10 + 10 = 120 wide and 30 + 10 = 40 high.
        total = axis == 0 ? total + size : std::max(total, size);
        ++count;
    }
    if (axis == 0) {
        // Without the guard an empty row would lose one spacing from its padding.
        if (count > 1) total += spacing * static_cast<float>(count - 1);
        return total + static_cast<float>(padding.horizontal());
    }
    return total + static_cast<float>(padding.vertical());
}

float HorizontalLayoutGroup::LayoutMinSize(int axis) const {
    return Measure(axis, false);
}

float HorizontalLayoutGroup::LayoutPreferredSize(int axis) const {
    return Measure(axis, true);
}

void HorizontalLayoutGroup::SetChildSizes() {
    if (!childControlWidth && !childControlHeight) return;
    for (RectTransform* child : ArrangedChildren(transform())) {
        if (childControlWidth)
            child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                             LayoutUtility::GetPreferredSize(*child, 0));
        if (childControlHeight)
            child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                             LayoutUtility::GetPreferredSize(*child, 1));
    }
}

void HorizontalLayoutGroup::ArrangeChildren() {
    auto* own = GetComponent<RectTransform>();
    if (own == nullptr) return;
    const std::vector<RectTransform*> children = ArrangedChildren(transform());
    const Vector2 size = own->size();
    const Vector2 align = AlignmentOf(childAlignment);
    const float innerWidth = size.x - static_cast<float>(padding.horizontal());
    const float innerHeight = size.y - static_cast<float>(padding.vertical());
    // size() is unsigned, so without the empty case the subtraction would wrap to a huge count.
    float row = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) row += child->size().x;
    // Shares out the free width: with left padding 10, inner width 300 and a row of 200, centring
    // starts at 10 + 100 * 0.5 = 60. A row that is too wide makes the rest negative, so a centred
    // one overhangs both sides equally.
    float x = static_cast<float>(padding.left) + (innerWidth - row) * align.x;
    for (RectTransform* child : children) {
        const Vector2 s = child->size();
        const float top = static_cast<float>(padding.top) + (innerHeight - s.y) * align.y;
        child->SetAnchors({0, 1}, {0, 1});
        // The position is that of the pivot, measured from the top-left anchor with y pointing up.
        // With x = 60, top = 5, size 40x20 and a centred pivot it is (80, -15).
        child->SetAnchoredPosition({x + child->pivot().x * s.x, -top - (1.0f - child->pivot().y) * s.y});
        x += s.x + spacing;
    }
}

void ContentSizeFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        // Without an enabled layout source this is 0, so the fitted axis collapses.
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                           : LayoutUtility::GetPreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
}

// Works downwards from rect only: when its size changes, a group on its parent does not move the
// siblings until that parent is rebuilt.
void LayoutRebuilder::ForceRebuildImmediate(RectTransform* rect) {
    if (rect == nullptr) return;
    SizesChildrenFirst(rect->object());
    PositionsParentsFirst(rect->object());
}

void LayoutRebuilder::RebuildAll() {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return;
    auto rebuildScene = [](Scene& scene) {
        for (SceneObject* root : scene.GetRootObjects()) {
            SizesChildrenFirst(*root);
            PositionsParentsFirst(*root);
        }
    };
    for (Scene* scene : world->Scenes()) rebuildScene(*scene);
    rebuildScene(world->persistentScene());
}

}  // namespace engine
