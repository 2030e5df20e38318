#pragma once
// engine::ScrollList: a recycling list. It builds only the items whose slots meet the viewport (plus one),
// reusing items that scrolled out of view; the game builds each item from a named template.
//
//   list.Init(static_cast<int>(rows.size()), [&](engine::ScrollList& l, int i) -> engine::SceneObject* {
//       if (i >= static_cast<int>(rows.size())) return nullptr;       // leaves the slot empty
//       engine::SceneObject* item = l.NewItem("defaultItem");
//       Fill(*item, rows[i]);
//       return item;
//   });
//   list.RefreshItems({previous, selected});                            // -1 is ignored
//
// Contracts:
// - Slots run from the top (vertical) or the left (horizontal) of `content`, each as long as the first
//   item template along the axis, `spacing` apart; content is sized to hold them all and moved by the
//   scroll position, which stays within [0, content - viewport].
// - Init(count, build) and SetCount(n) reset the scroll to 0 and rebuild. build(list, index) returns the
//   item (the list parents it under content at its slot) or none (the slot stays empty). With buildAll
//   every index is built.
// - NewItem(name) reuses an item of that template that left the window, else instantiates the template;
//   an unknown name gives none and a console error. Items that leave the window are deactivated into a
//   free list per template.
// - RefreshShown rebuilds every shown item; RefreshItems rebuilds those given that are shown, ignoring
//   others (out of range included).
// - A drag on the list moves the scroll by the pointer delta / the canvas scale factor.
// - ScrollListClickListener: a pointer-down handler that runs (a copy of) its callback while enabled, so the
//   callback may replace or clear itself.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_events.h"

namespace engine {

class RectTransform;
class SceneObject;
class TypeRegistry;

enum class ScrollDirection { Vertical, Horizontal };

struct ScrollListTemplate {
    std::string name;
    Ref<SceneObject> item;
};

class ScrollList : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
  public:
    using BuildItem = std::function<SceneObject*(ScrollList& list, int index)>;

    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    ScrollDirection direction = ScrollDirection::Vertical;
    float spacing = 0.0f;
    std::vector<ScrollListTemplate> itemTemplates;
    bool buildAll = false;

    void Init(int count, BuildItem build);
    void SetCount(int count);
    int count() const { return count_; }
    SceneObject* NewItem(std::string_view templateName);
    void RefreshShown();
    void RefreshItems(const std::vector<int>& indices);

    float scrollPosition() const { return scroll_; }
    void SetScrollPosition(float position);
    float maxScrollPosition() const;
    // The item shown at index, or none.
    SceneObject* ShownItem(int index) const;
    std::vector<int> ShownIndices() const;

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}

  private:
    struct Shown {
        Ref<SceneObject> item;
        std::string templateName;
    };
    int Axis() const { return direction == ScrollDirection::Vertical ? 1 : 0; }
    float SlotLength() const;
    float ContentLength() const;
    float ViewportLength() const;
    void ApplyContent();
    void UpdateWindow();
    void Build(int index);
    void Release(int index);

    BuildItem build_;
    int count_ = 0;
    float scroll_ = 0.0f;
    std::map<int, Shown> shown_;
    std::map<std::string, std::vector<Ref<SceneObject>>, std::less<>> free_;
    std::map<int, std::string> origin_;  // item instance id -> template name
    std::string lastTemplate_;           // what the last NewItem made, for the item it returns
};

class ScrollListClickListener : public Component, public PointerDownHandler {
  public:
    std::function<void(PointerEventData&)> callback;
    // Runs a copy: a callback may replace itself (a list refreshing the item it sits on).
    void OnPointerDown(PointerEventData& data) override {
        if (!callback) return;
        const std::function<void(PointerEventData&)> run = callback;
        run(data);
    }
};

}  // namespace engine
