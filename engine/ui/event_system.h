#pragma once
// engine::EventSystem: turns the pointers of each input phase into UI pointer events (ui_events.h).
//
//   world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
//   engine::Input::SetSnapshot(pressAt(120, 300));
//   world.Step(1.0 / 60);                     // down reaches the button under (120, 300)
//   bool overUi = engine::EventSystem::current()->IsPointerOverUI(-1);
//
// Contracts:
// - The first enabled EventSystem on an active object of the loaded scenes is current; with none there is
//   no dispatch and no pointer is over the UI. dragThreshold is 10 px.
// - Pointers: on the Editor and Desktop kinds the mouse (id -1, button 0); on Android and iOS each touch
//   by fingerId. Dispatch runs once per pointer per frame at the input phase, in touch order.
// - IsPointerOverUI(id): that pointer's raycast at this frame's input phase hit something; it holds until
//   the next input phase (a touch in its Ended frame has one).
// - Press (button down or touch Began): a touch first enters; pressPosition and pressEventCamera are
//   recorded; pointerPress = nearest down handler, else nearest click handler, and it gets down; the click
//   candidate is the nearest click handler; pointerDrag the nearest drag handler; the selection is cleared
//   when the nearest select handler is not the selected object. ("Nearest" is from the first hit.)
// - Hover (the mouse every frame, a touch from press to release): objects that left the path (hit object
//   and ancestors) get exit, deepest first; then objects new to it get enter, deepest first.
// - Drag while held: at dragThreshold from pressPosition pointerDrag gets begin-drag; when it is not
//   pointerPress, the press gets up and is dropped (no click); then a drag event that frame and every
//   later frame the position changed.
// - Release (button up, touch Ended/Canceled): up to pointerPress; click to the candidate when still
//   eligible and it is the nearest click handler under the release point (never for Canceled); when
//   dragging, drop to the nearest drop handler, then end-drag; a touch then exits its whole path.
// - Update-selected goes to the selected object every frame; SetSelected sends select.
// - RaycastAll(point) gives the UI raycaster's hits (installed by the raycast module, or a test's), then
//   the scene raycaster's (hits on scene objects, installed by the physics module). IsPointerOverUI counts
//   only the UI hits, so a collider under the pointer is never taken for UI.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_events.h"
#include "engine/math/vector2.h"

namespace engine {

class TypeRegistry;

class EventSystem : public Component {
  public:
    using Raycaster = std::function<std::vector<RaycastResult>(const Vector2& screenPoint)>;

    void OnEnable() override;
    void OnDisable() override;

    // The current event system of the current World, or none.
    static EventSystem* current();

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    bool IsPointerOverUI(int pointerId = -1) const;
    SceneObject* selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* obj);

    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    // Replaces the UI raycaster (none: every raycast misses). Process-wide.
    static void SetRaycaster(Raycaster raycaster);
    static const Raycaster& raycaster();
    // The hits on scene objects that follow the UI hits (none: no such hits). Process-wide.
    static void SetSceneRaycaster(Raycaster raycaster);

    // The input phase: dispatches this frame's pointers (the frame hooks call it on the current system).
    void Process();

  private:
    friend void RegisterUiTypes(TypeRegistry& types);

    static std::vector<RaycastResult> UiHits(const Vector2& screenPoint);
    static void AppendSceneHits(const Vector2& screenPoint, std::vector<RaycastResult>& hits);

    struct PointerState {
        PointerEventData data;
        std::vector<Ref<SceneObject>> hovered;  // the path, deepest first
        Ref<SceneObject> clickCandidate;
        bool pressed = false;
        bool seen = false;
    };

    void ProcessPointer(PointerState& state, const Vector2& position, bool pressed, bool released,
                        bool canceled, bool hoverAlways);
    void Hover(PointerState& state, SceneObject* current);
    void ExitAll(PointerState& state);
    void Press(PointerState& state, SceneObject* current);
    void Drag(PointerState& state);
    void Release(PointerState& state, SceneObject* current, bool canceled);

    float dragThreshold_ = 10.0f;
    Ref<SceneObject> selected_;
    std::map<int, PointerState> pointers_;
    std::map<int, bool> overUi_;
};

}  // namespace engine
