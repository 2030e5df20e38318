/*
 * Keeps a window of built items in step with a scroll offset over a content rectangle sized for
 * the whole list. Changes of count or scroll go through ApplyContent, which sizes and moves the
 * content, and then UpdateWindow, which releases the items outside the window and builds the
 * missing ones. Build calls the game's callback, which normally gets its item from NewItem;
 * Release puts such items into free_, where NewItem looks first. origin_ links an item to its
 * template, so the two sides agree on the pool.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"

namespace engine {

float ScrollList::SlotLength() const {
    if (itemTemplates.empty()) return 0.0f;
    SceneObject* item = itemTemplates.front().item.Get();
    const RectTransform* rect = item ? item->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->size()[static_cast<std::size_t>(Axis())] : 0.0f;
}

// Spacing lies only between slots: 5 slots of 40 with spacing 10 make 200 + 40 = 240. The early
// return keeps an empty list from getting a length of minus one spacing.
float ScrollList::ContentLength() const {
    if (count_ <= 0) return 0.0f;
    return static_cast<float>(count_) * SlotLength() + static_cast<float>(count_ - 1) * spacing;
}

float ScrollList::ViewportLength() const {
    const RectTransform* rect = viewport.Get();
    return rect ? rect->size()[static_cast<std::size_t>(Axis())] : 0.0f;
}

float ScrollList::maxScrollPosition() const {
    return std::max(0.0f, ContentLength() - ViewportLength());
}

void ScrollList::Init(int count, BuildItem build) {
    build_ = std::move(build);
    SetCount(count);
}

// Releases every shown item, even those whose index stays valid, so each one is built afresh.
// Release erases the entry it is given, which is what ends the loop.
void ScrollList::SetCount(int count) {
    count_ = std::max(0, count);
    scroll_ = 0.0f;
    while (!shown_.empty()) Release(shown_.begin()->first);
    ApplyContent();
    UpdateWindow();
}

void ScrollList::ApplyContent() {
    RectTransform* rect = content.Get();
    if (rect == nullptr) return;
    const bool vertical = direction == ScrollDirection::Vertical;
    Vector2 min = rect->anchorMin(), max = rect->anchorMax(), pivot = rect->pivot();
    if (vertical) {
        // Pinning anchors and pivot to the starting edge makes the anchored position along the
        // axis equal to the scroll offset, and makes the content grow away from that edge.
        min.y = max.y = pivot.y = 1.0f;
    } else {
        min.x = max.x = pivot.x = 0.0f;
    }
    rect->SetAnchors(min, max);
    rect->SetPivot(pivot);
    rect->SetSizeWithCurrentAnchors(
        vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, ContentLength());
    Vector2 anchored = rect->anchoredPosition();
    if (vertical) {
        // Raising the content brings later slots into view, hence the plus sign here; a horizontal
        // list moves its content left, hence the minus sign.
        anchored.y = scroll_;
    } else {
        anchored.x = -scroll_;
    }
    rect->SetAnchoredPosition(anchored);
}

void ScrollList::SetScrollPosition(float position) {
    // NaN is caught first because std::clamp would pass it through, and UpdateWindow later
    // converts the scroll to an int.
    scroll_ = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, maxScrollPosition());
    ApplyContent();
    UpdateWindow();
}

void ScrollList::OnDrag(PointerEventData& data) {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Dividing by the scale turns screen movement into canvas units: 30 pixels at scale 2 scroll
    // by 15.
    const Vector2 delta = data.delta / scale;
    SetScrollPosition(direction == ScrollDirection::Vertical ? scroll_ + delta.y : scroll_ - delta.x);
}

void ScrollList::UpdateWindow() {
    // The full range stands when buildAll is set or the stride is not positive, where the
    // divisions below would make no sense.
    int first = 0;
    int last = count_ - 1;
    if (!buildAll) {
        const float slot = SlotLength();
        const float stride = slot + spacing;
        if (stride > 0.0f) {
            // Slots that meet [scroll, scroll + viewport], then one more.
            first = std::max(0, static_cast<int>(std::floor((scroll_ - slot) / stride)) + 1);
            const float end = scroll_ + ViewportLength();
            // With slot 40, spacing 10, scroll 100 and a viewport of 120, first is floor(60 / 50)
            // + 1 = 2 and last is ceil(220 / 50) = 5. Slot 4, at 200 to 240, is the last one
            // visible and 5 is the extra.
            last = std::min(count_ - 1, static_cast<int>(std::ceil(end / stride)));
        }
    }
    // Collected first because Release erases from shown_, which would invalidate the loop's
    // iterator. Releasing before building lets the items that leave serve the slots that enter.
    std::vector<int> leaving;
    for (const auto& [index, shown] : shown_)
        if (index < first || index > last) leaving.push_back(index);
    for (int index : leaving) Release(index);
    for (int index = first; index <= last; ++index)
        if (!shown_.contains(index)) Build(index);
}

void ScrollList::Build(int index) {
    if (!build_) return;
    lastTemplate_.clear();
    SceneObject* item = build_(*this, index);
    // Nothing is recorded for an empty slot, so the callback is asked again for this index at the
    // next window update that covers it.
    if (item == nullptr) return;
    RectTransform* slot = item->GetComponent<RectTransform>();
    RectTransform* parent = content.Get();
    // Parenting comes before placing, since the anchors set below are resolved against the
    // parent's rect.
    if (parent != nullptr) item->transform().SetParent(&parent->transform(), false);
    if (slot != nullptr) {
        const Vector2 size = slot->size();
        const float offset = static_cast<float>(index) * (SlotLength() + spacing);
        Vector2 min = slot->anchorMin(), max = slot->anchorMax();
        Vector2 anchored = slot->anchoredPosition();
        if (direction == ScrollDirection::Vertical) {
            min.y = max.y = 1.0f;
            slot->SetAnchors(min, max);
            // The pivot term places the item's top edge, not its pivot, at the slot start. Index 2
            // with slot 40, spacing 10 and pivot 0.5 gives -100 - 20 = -120.
            anchored.y = -offset - (1.0f - slot->pivot().y) * size.y;
        } else {
            min.x = max.x = 0.0f;
            slot->SetAnchors(min, max);
            anchored.x = offset + slot->pivot().x * size.x;
        }
        slot->SetAnchoredPosition(anchored);
    }
    auto it = origin_.find(item->instanceId());
    shown_[index] = Shown{Ref<SceneObject>(*item), it != origin_.end() ? it->second : std::string()};
}

void ScrollList::Release(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    // The entry is taken out of shown_ before the item is deactivated, so the index already counts
    // as not shown by then.
    Shown shown = std::move(it->second);
    shown_.erase(it);
    SceneObject* item = shown.item.Get();
    if (item == nullptr) return;
    item->SetActive(false);
    // Items that did not come from a template are only hidden: nothing asks for them again.
    if (!shown.templateName.empty()) free_[shown.templateName].push_back(shown.item);
}

SceneObject* ScrollList::NewItem(std::string_view templateName) {
    auto templ = std::find_if(itemTemplates.begin(), itemTemplates.end(),
                              [&](const ScrollListTemplate& t) { return t.name == templateName; });
    if (templ == itemTemplates.end() || templ->item == nullptr) {
        Console().Error("ScrollList " + name() + ": no item template \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    // The item released last is reused first, and entries whose object is gone are dropped on the
    // way. Apart from activation nothing is reset here, so the build callback must overwrite
    // whatever the previous row left in the item.
    auto pool = free_.find(templateName);
    while (pool != free_.end() && !pool->second.empty()) {
        Ref<SceneObject> reused = pool->second.back();
        pool->second.pop_back();
        if (SceneObject* item = reused.Get()) {
            item->SetActive(true);
            return item;
        }
    }
    RectTransform* parent = content.Get();
    Transform& under = parent ? parent->transform() : transform();
    SceneObject* item = Instantiate(templ->item, under, false).Get();
    if (item == nullptr) return nullptr;
    item->SetActive(true);
    origin_[item->instanceId()] = templ->name;
    return item;
}

void ScrollList::RefreshShown() {
    // ShownIndices returns a copy, so shown_ can change during the loop. Each released item lands
    // on top of its pool, and a callback asking for the same template gets that very item back.
    for (int index : ShownIndices()) {
        Release(index);
        Build(index);
    }
}

void ScrollList::RefreshItems(const std::vector<int>& indices) {
    for (int index : indices) {
        if (!shown_.contains(index)) continue;
        Release(index);
        Build(index);
    }
}

SceneObject* ScrollList::ShownItem(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.item.Get();
}

std::vector<int> ScrollList::ShownIndices() const {
    std::vector<int> out;
    for (const auto& [index, shown] : shown_) out.push_back(index);
    return out;
}

}  // namespace engine
