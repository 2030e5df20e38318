#pragma once
// engine::Cursor: the desktop mouse cursor, as a record (nothing is drawn).
//
//   engine::Cursor::SetCursor(picture, {0, 0}, engine::CursorMode::Software);
//   engine::Cursor::SetVisible(false);
//   engine::Cursor::texture();                      // the picture last set; none = the system cursor
//
// Contract:
// - SetCursor records the texture (none means the system cursor), hot spot and mode, and counts the call.
// - visible() / SetVisible(bool).
// - It starts as the visible system cursor (hot spot zero, Automatic, no sets) and resets with the World.
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture2D;

enum class CursorMode { Automatic, Software };

class Cursor {
  public:
    static void SetCursor(Ref<Texture2D> texture, Vector2 hotspot, CursorMode mode);
    static bool visible();
    static void SetVisible(bool visible);

    static Ref<Texture2D> texture();
    static Vector2 hotspot();
    static CursorMode mode();
    // How many times SetCursor was called in this World.
    static int setCount();
};

}  // namespace engine
