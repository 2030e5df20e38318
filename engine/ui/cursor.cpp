/*
 * Keeps the cursor as a plain record that the setters write and the getters read back; nothing
 * here passes it on to the platform.
 */
#include "engine/ui/cursor.h"

#include "engine/core/world_state.h"
#include "engine/render/render_records.h"

namespace engine {
namespace {

struct CursorState {
    Ref<Texture2D> texture;
    Vector2 hotspot;
    CursorMode mode = CursorMode::Automatic;
    bool visible = true;
    int sets = 0;
};

CursorState& State() {
    // The static is only the holder. Each accessor goes through Get() again, because the record
    // belongs to a World.
    static PerWorld<CursorState> state;
    return state.Get();
}

}  // namespace

void Cursor::SetCursor(Ref<Texture2D> texture, Vector2 hotspot, CursorMode mode) {
    CursorState& s = State();
    s.texture = texture;
    s.hotspot = hotspot;
    s.mode = mode;
    // Counts calls, not changes: setting the same texture twice adds 2.
    ++s.sets;
}

bool Cursor::visible() {
    return State().visible;
}

void Cursor::SetVisible(bool visible) {
    State().visible = visible;
}

Ref<Texture2D> Cursor::texture() {
    return State().texture;
}

Vector2 Cursor::hotspot() {
    return State().hotspot;
}

CursorMode Cursor::mode() {
    return State().mode;
}

int Cursor::setCount() {
    return State().sets;
}

}  // namespace engine
