/*
 * Turns injected snapshots into per-frame input and answers queries by comparing two frames.
 * SetSnapshot only parks a snapshot; BeginFrame moves the current values to the last ones, then
 * installs the parked snapshot or carries the old input on. The queries read the result through
 * State(). BeginFrame has to run once per frame: a second run would make both frames equal and
 * erase the Down and Up edges.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

struct MouseState {
    Vector2 position;
    std::array<bool, 3> buttons{};
};

struct InputState {
    std::optional<InputSnapshot> pending;
    std::vector<Touch> touches;
    std::vector<Touch> lastTouches;
    std::vector<KeyCode> keys;
    std::vector<KeyCode> lastKeys;
    MouseState mouse;
    MouseState lastMouse;
    Vector2 mouseDelta;
    // Empty means the platform decides; a stored true or false overrides it.
    std::optional<bool> emulation;
    std::uint32_t world = 0;  // the object-table serial of the World this input belongs to
};

// The wipe is lazy: it happens on the first access after the World's serial changes, with 0 for no
// World. A snapshot parked under the previous World is lost, while the emulation setting carries
// over.
InputState& State() {
    static InputState state;
    // A new World starts with empty input.
    const std::uint32_t world = detail::currentObjects ? detail::currentObjects->serial : 0;
    if (state.world != world) {
        const auto emulation = state.emulation;
        state = InputState();
        state.emulation = emulation;
        state.world = world;
    }
    return state;
}

const Touch* FindFinger(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Live(TouchPhase phase) {
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// A finger "began" when it was live last frame (or begins now).
std::vector<Touch> CleanTouches(const std::vector<Touch>& given, const std::vector<Touch>& last) {
    std::vector<Touch> out;
    out.reserve(given.size());
    for (const Touch& t : given) {
        // Searches the kept touches, so a Began entry still passes when an earlier entry for the
        // same finger was itself dropped.
        if (FindFinger(out, t.fingerId)) {
            Console().Error("Input: finger " + std::to_string(t.fingerId) +
                            " listed twice in one snapshot; the second entry is dropped");
            continue;
        }
        const Touch* before = FindFinger(last, t.fingerId);
        const bool began = t.phase == TouchPhase::Began;
        // A finger that Ended last frame cannot go on with Moved in this one; it needs a new
        // Began.
        if (!began && (before == nullptr || !Live(before->phase))) {
            Console().Error("Input: finger " + std::to_string(t.fingerId) +
                            " moved or ended without beginning; the touch is dropped");
            continue;
        }
        Touch touch = t;
        // before is not null when began is false, as the check above dropped those cases. Going
        // from (100, 200) to (130, 190) gives (30, -10).
        if (!touch.deltaPosition) touch.deltaPosition = began ? Vector2() : touch.position - before->position;
        out.push_back(touch);
    }
    return out;
}

bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool ValidButton(int button) {
    if (button >= 0 && button < 3) return true;
    Console().Error("Input: no mouse button " + std::to_string(button));
    return false;
}

}  // namespace

void Input::SetSnapshot(const InputSnapshot& snapshot) {
    detail::EnsureUiFrame();
    State().pending = snapshot;
}

void Input::BeginFrame() {
    InputState& s = State();
    s.lastTouches = s.touches;
    s.lastKeys = s.keys;
    s.lastMouse = s.mouse;
    if (s.pending) {
        // Stationary repeats of last frame's touches are only valid while the finger is still live.
        s.touches = CleanTouches(s.pending->touches, s.lastTouches);
        s.keys = s.pending->keys;
        s.mouse.position = s.pending->mousePosition;
        s.mouse.buttons = s.pending->mouseButtons;
        // Cleared so that the next frame without a new snapshot takes the other branch; otherwise
        // a Began touch would begin again every frame.
        s.pending.reset();
    } else {
        // The same snapshot again: touches that ended are gone, live ones hold still.
        std::vector<Touch> still;
        for (const Touch& t : s.touches)
            if (Live(t.phase)) still.push_back({t.fingerId, t.position, TouchPhase::Stationary, Vector2()});
        s.touches = std::move(still);
    }
    // Comes after the touches are settled, because the mouse is derived from them. A single finger
    // in its Ended frame still sets the position but no longer holds the button, so the Up edge is
    // seen at the release point.
    if (mouseEmulation()) {
        if (!s.touches.empty())
            s.mouse.position = s.touches.front().position;
        else
            s.mouse.position = s.lastMouse.position;
        const bool held =
            std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) { return Live(t.phase); });
        s.mouse.buttons = {held, false, false};
        // Uses the touch's own delta, not the position change: a new tap at (500, 300) after one
        // at (100, 300) reads 0 instead of a jump of 400, unless the snapshot gives a delta.
        s.mouseDelta = s.touches.empty() ? Vector2() : s.touches.front().delta();
    } else {
        s.mouseDelta = s.mouse.position - s.lastMouse.position;
    }
}

// Last frame's values and the parked snapshot go too, so a button held before gives no Up edge
// afterwards.
void Input::Reset() {
    InputState& s = State();
    const auto emulation = s.emulation;
    const auto world = s.world;
    s = InputState();
    s.emulation = emulation;
    s.world = world;
}

Vector3 Input::mousePosition() {
    return Vector3(State().mouse.position, 0.0f);
}

bool Input::GetMouseButton(int button) {
    // The range check must come first, since the array's operator[] does not check the index.
    return ValidButton(button) && State().mouse.buttons[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    if (!ValidButton(button)) return false;
    const auto b = static_cast<std::size_t>(button);
    return State().mouse.buttons[b] && !State().lastMouse.buttons[b];
}

bool Input::GetMouseButtonUp(int button) {
    if (!ValidButton(button)) return false;
    const auto b = static_cast<std::size_t>(button);
    return !State().mouse.buttons[b] && State().lastMouse.buttons[b];
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return State().mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return State().mouseDelta.y * 0.1f;
    Console().Error("Input: unknown axis \"" + std::string(name) + "\"");
    return 0.0f;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Console().Error("Input: no touch " + std::to_string(index) + " (touchCount " +
                        std::to_string(touches.size()) + ")");
        return Touch{.fingerId = 0, .position = {}, .phase = TouchPhase::Began, .deltaPosition = Vector2()};
    }
    return touches[static_cast<std::size_t>(index)];
}

// Refers to the shared state, whose contents the next BeginFrame replaces; copy what must outlive
// the frame.
const std::vector<Touch>& Input::touches() {
    return State().touches;
}

bool Input::GetKey(KeyCode key) {
    return Has(State().keys, key);
}

bool Input::GetKeyDown(KeyCode key) {
    return Has(State().keys, key) && !Has(State().lastKeys, key);
}

bool Input::GetKeyUp(KeyCode key) {
    return !Has(State().keys, key) && Has(State().lastKeys, key);
}

bool Input::mouseEmulation() {
    return State().emulation.value_or(Application::isMobile());
}

void Input::SetMouseEmulation(bool on) {
    State().emulation = on;
}

void Input::ResetMouseEmulation() {
    State().emulation.reset();
}

}  // namespace engine
