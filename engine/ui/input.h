#pragma once
// engine::Input: the player's mouse, touches and keys, read from snapshots that the driver (or a test)
// injects before each Step. At the input phase the latest injected snapshot becomes current and the one
// before is kept, so Down/Up edges compare this frame with the last.
//
//   engine::InputSnapshot s;
//   s.touches.push_back({.fingerId = 0, .position = {100, 200}, .phase = engine::TouchPhase::Began});
//   engine::Input::SetSnapshot(s);
//   world.Step(1.0 / 60);
//   if (engine::Input::GetMouseButtonDown(0)) ...   // mouse emulation on a phone kind
//
// Contracts:
// - mousePosition is in pixels, origin bottom-left, z = 0. Without a new snapshot the current one stays
//   current for the next frame too (held stays held, no new edges).
// - GetAxis("Mouse X"/"Mouse Y") is the mouse position change since last frame x 0.1; another name reads 0
//   with a console error.
// - A touch's deltaPosition, when not given, is its position minus the same finger's last position; zero
//   in its Began frame.
// - Mouse emulation (on by default for the Android and iOS kinds, settable): the snapshot's mouse fields
//   are ignored; the position is the first touch's (kept while no touch is present), button 0 is held while
//   any touch is neither Ended nor Canceled, and the axes are the first touch's deltaPosition x 0.1.
// - Bad input is dropped with a console error: a finger listed twice in one snapshot (the later entry), a
//   Moved/Stationary/Ended/Canceled touch whose finger never began. GetTouch out of range gives an empty
//   touch with a console error.
// - Main thread only. A new World starts with empty input. A frame without a new snapshot keeps the
//   live touches as Stationary and drops the ended ones.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    // Filled in at the input phase when the snapshot leaves it out.
    std::optional<Vector2> deltaPosition;

    Vector2 delta() const { return deltaPosition.value_or(Vector2()); }
};

enum class KeyCode {
    None,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};

struct InputSnapshot {
    Vector2 mousePosition;
    std::array<bool, 3> mouseButtons{};
    std::vector<Touch> touches;
    std::vector<KeyCode> keys;
};

class Input {
  public:
    // Becomes current at the next input phase.
    static void SetSnapshot(const InputSnapshot& snapshot);

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float GetAxis(std::string_view name);

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool mouseEmulation();
    static void SetMouseEmulation(bool on);
    // Back to the platform's default.
    static void ResetMouseEmulation();

    // Makes the latest snapshot current (the input phase calls it).
    static void BeginFrame();
    // Empty input; the emulation setting is kept.
    static void Reset();
};

}  // namespace engine
