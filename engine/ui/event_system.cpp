/*
 * Turns the mouse or the current touches into UI events each time Process runs. Every pointer is
 * raycast, UI hits ahead of scene hits, and the front hit drives its hover, press, drag and
 * release, with the receiving objects found through UiEvents. Pointer states last from one call to
 * the next in pointers_, while overUi_ is rebuilt each time. The two raycasters are shared by all
 * event systems, and an empty one yields no hits.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/ui/input.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/core/world.h"

namespace engine {
namespace {

EventSystem::Raycaster& RaycasterSlot() {
    static EventSystem::Raycaster raycaster;
    return raycaster;
}

EventSystem::Raycaster& SceneRaycasterSlot() {
    static EventSystem::Raycaster raycaster;
    return raycaster;
}

// Enabled event systems of the current World, so that current() needs no scene walk in the common case.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// Lists the object and then its ancestors up to the root. Null gives an empty path, which Hover
// treats as having left everything.
std::vector<Ref<SceneObject>> PathOf(SceneObject* obj) {
    std::vector<Ref<SceneObject>> path;
    for (Transform* t = obj ? &obj->transform() : nullptr; t != nullptr; t = t->parent())
        path.emplace_back(t->object());
    return path;
}

bool Contains(const std::vector<Ref<SceneObject>>& path, const Ref<SceneObject>& obj) {
    return std::find(path.begin(), path.end(), obj) != path.end();
}

}  // namespace

void EventSystem::OnEnable() {
    detail::EnsureUiFrame();
    auto& systems = Enabled();
    std::erase_if(systems, [](const Ref<EventSystem>& s) { return s == nullptr; });
    systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Dead entries are swept out along with this one. Clearing overUi_ makes IsPointerOverUI
    // answer false until Process runs again.
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& s) { return s == nullptr || s.Get() == this; });
    overUi_.clear();
}

EventSystem* EventSystem::current() {
    auto& systems = Enabled();
    std::erase_if(systems,
                  [](const Ref<EventSystem>& s) { return s == nullptr || !s->isActiveAndEnabled(); });
    if (systems.empty()) return nullptr;
    if (systems.size() == 1) return systems.front().Get();
    // With several candidates the World's own lookup decides, not the order in which they were
    // enabled.
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<EventSystem>() : nullptr;
}

void EventSystem::SetRaycaster(Raycaster raycaster) {
    RaycasterSlot() = std::move(raycaster);
}

const EventSystem::Raycaster& EventSystem::raycaster() {
    return RaycasterSlot();
}

void EventSystem::SetSceneRaycaster(Raycaster raycaster) {
    SceneRaycasterSlot() = std::move(raycaster);
}

std::vector<RaycastResult> EventSystem::UiHits(const Vector2& screenPoint) {
    const Raycaster& raycast = RaycasterSlot();
    return raycast ? raycast(screenPoint) : std::vector<RaycastResult>();
}

void EventSystem::AppendSceneHits(const Vector2& screenPoint, std::vector<RaycastResult>& hits) {
    const Raycaster& raycast = SceneRaycasterSlot();
    if (!raycast) return;
    std::vector<RaycastResult> scene = raycast(screenPoint);
    hits.insert(hits.end(), scene.begin(), scene.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<RaycastResult> hits = UiHits(screenPoint);
    AppendSceneHits(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = overUi_.find(pointerId);
    return it != overUi_.end() && it->second;
}

void EventSystem::SetSelected(SceneObject* obj) {
    // Selecting the same object again sends nothing, and null clears the selection without an
    // event. The field is set before the handler runs, so the handler already sees the new
    // selection.
    if (selected_.Get() == obj) return;
    selected_ = obj;
    if (obj != nullptr) {
        PointerEventData data;
        UiEvents::Execute<SelectHandler>(*obj, data);
    }
}

void EventSystem::Process() {
    overUi_.clear();
    if (!Application::isMobile()) {
        // The mouse lives under key -1 and its entry is never erased here, so its last position
        // and hover path carry over to the next call.
        PointerState& state = pointers_[-1];
        state.data.pointerId = -1;
        const Vector2 position(Input::mousePosition());
        ProcessPointer(state, position, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false,
                       true);
    } else {
        // Clears the marks first; a pressed finger still unmarked after the touch loop has
        // vanished.
        for (auto& [id, state] : pointers_) state.seen = false;
        for (const Touch& touch : Input::touches()) {
            PointerState& state = pointers_[touch.fingerId];
            state.data.pointerId = touch.fingerId;
            state.seen = true;
            const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessPointer(state, touch.position, touch.phase == TouchPhase::Began, ended,
                           touch.phase == TouchPhase::Canceled, false);
        }
        // A finger that vanished without ending is released as cancelled.
        for (auto& [id, state] : pointers_)
            if (!state.seen && state.pressed) {
                // With no current object there can be no click or drop, only pointer up and, if a
                // drag was running, its end.
                Release(state, nullptr, true);
                ExitAll(state);
            }
        // Released fingers are forgotten, so a reused fingerId starts from a fresh state.
        std::erase_if(pointers_, [](const auto& entry) { return !entry.second.pressed; });
    }
    // Runs after the pointers, so a press that has just cleared the selection also stops this
    // update.
    if (SceneObject* selected = selected_.Get()) {
        PointerEventData data;
        UiEvents::Execute<UpdateSelectedHandler>(*selected, data);
    }
}

void EventSystem::ProcessPointer(PointerState& state, const Vector2& position, bool pressed, bool released,
                                 bool canceled, bool hoverAlways) {
    PointerEventData& data = state.data;
    // Must come before the position is overwritten: from (10, 10) to (13, 14) the delta is (3, 4).
    // A touch not yet pressed gets zero, as it has no earlier position to measure from.
    data.delta = hoverAlways || state.pressed ? position - data.position : Vector2();
    data.position = position;
    std::vector<RaycastResult> hits = UiHits(position);
    // Recorded before scene hits are appended, otherwise an object in the scene would count as UI.
    overUi_[data.pointerId] = !hits.empty();
    AppendSceneHits(position, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
    SceneObject* current = hits.empty() ? nullptr : hits.front().object.Get();

    // A mouse press and release seen in the same call are both handled, in that order. The mouse
    // goes on hovering after release, whereas a touch leaves everything when it ends.
    if (hoverAlways) {
        if (pressed) Press(state, current);
        if (released && state.pressed) Release(state, current, canceled);
        Hover(state, current);
        if (state.pressed) Drag(state);
        return;
    }
    if (pressed) {
        Hover(state, current);
        Press(state, current);
    }
    if (released) {
        if (state.pressed) Release(state, current, canceled);
        ExitAll(state);
        return;
    }
    if (state.pressed) {
        Hover(state, current);
        Drag(state);
    }
}

void EventSystem::Hover(PointerState& state, SceneObject* current) {
    std::vector<Ref<SceneObject>> path = PathOf(current);
    // Both paths are held locally while handlers run. Moving from A to its sibling B under Panel
    // compares {A, Panel} with {B, Panel}: A exits, B enters and Panel hears nothing.
    const std::vector<Ref<SceneObject>> before = std::move(state.hovered);
    state.hovered = path;
    state.data.pointerEnter = current;
    for (const Ref<SceneObject>& obj : before)
        if (!Contains(path, obj)) UiEvents::Execute<PointerExitHandler>(obj, state.data);
    for (const Ref<SceneObject>& obj : path)
        if (!Contains(before, obj)) UiEvents::Execute<PointerEnterHandler>(obj, state.data);
}

void EventSystem::ExitAll(PointerState& state) {
    const std::vector<Ref<SceneObject>> before = std::move(state.hovered);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    state.hovered.clear();
    state.data.pointerEnter = nullptr;
    for (const Ref<SceneObject>& obj : before) UiEvents::Execute<PointerExitHandler>(obj, state.data);
}

void EventSystem::Press(PointerState& state, SceneObject* current) {
    PointerEventData& data = state.data;
    state.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    // Movement that led up to the press is not part of it.
    data.delta = Vector2();
    data.pressPosition = data.position;
    data.pressEventCamera = data.pointerCurrentRaycast.camera;
    SceneObject* press = UiEvents::FindHandler<PointerDownHandler>(current);
    // An object that handles only clicks still becomes the press target.
    if (press == nullptr) press = UiEvents::FindHandler<PointerClickHandler>(current);
    data.pointerPress = press;
    if (press != nullptr) UiEvents::Execute<PointerDownHandler>(*press, data);
    // Kept apart from pointerPress because the two may differ, as with an icon taking pointer down
    // inside a button taking the click.
    state.clickCandidate = UiEvents::FindHandler<PointerClickHandler>(current);
    data.pointerDrag = UiEvents::FindHandler<DragHandler>(current);
    // Checked after the down handler, so a selection made there survives if it matches the select
    // handler found under the pointer. Otherwise the selection is dropped without an event.
    if (UiEvents::FindHandler<SelectHandler>(current) != selected_.Get()) selected_ = nullptr;
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    if (data.pointerDrag == nullptr) return;
    if (!data.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if ((data.position - data.pressPosition).sqrMagnitude() < dragThreshold_ * dragThreshold_) return;
        UiEvents::Execute<BeginDragHandler>(data.pointerDrag, data);
        data.dragging = true;
        // The drag takes over: a button under a dragged list is not clicked.
        if (data.pointerPress != data.pointerDrag) {
            // Reached only when the press and drag targets differ; an object that is both stays
            // eligible for its click.
            UiEvents::Execute<PointerUpHandler>(data.pointerPress, data);
            data.pointerPress = nullptr;
            data.eligibleForClick = false;
            state.clickCandidate = nullptr;
        }
        UiEvents::Execute<DragHandler>(data.pointerDrag, data);
        return;
    }
    // Once dragging, a pointer held still sends nothing.
    if (data.delta.sqrMagnitude() > 0.0f) UiEvents::Execute<DragHandler>(data.pointerDrag, data);
}

void EventSystem::Release(PointerState& state, SceneObject* current, bool canceled) {
    PointerEventData& data = state.data;
    UiEvents::Execute<PointerUpHandler>(data.pointerPress, data);
    // A click needs the same click handler under press and release, not the same hit object: two
    // children of one button both resolve to the button.
    SceneObject* clickHere = UiEvents::FindHandler<PointerClickHandler>(current);
    if (!canceled && data.eligibleForClick && state.clickCandidate != nullptr &&
        state.clickCandidate.Get() == clickHere)
        UiEvents::Execute<PointerClickHandler>(state.clickCandidate, data);
    if (data.dragging) {
        if (SceneObject* drop = UiEvents::FindHandler<DropHandler>(current))
            UiEvents::Execute<DropHandler>(*drop, data);
        // Comes after the drop, so the drop target is told while the drag is still in progress.
        UiEvents::Execute<EndDragHandler>(data.pointerDrag, data);
    }
    // Cleared last, because the handlers above are passed this data and the calls read their
    // targets from it.
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    state.clickCandidate = nullptr;
    state.pressed = false;
}

}  // namespace engine
