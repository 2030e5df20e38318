#include "engine/ui/cursor.h"

#include <cstdint>

#include "engine/render/render_records.h"

namespace engine {
namespace {

struct CursorState {
    Ref<Texture2D> texture;
    Vector2 hotspot;
    CursorMode mode = CursorMode::Automatic;
    bool visible = true;
    int sets = 0;
    std::uint32_t world = 0;  // the object-table serial of the World this record belongs to
};

CursorState& State() {
    static CursorState state;
    const std::uint32_t world = detail::currentObjects ? detail::currentObjects->serial : 0;
    if (state.world != world) {
        state = CursorState();
        state.world = world;
    }
    return state;
}

}  // namespace

void Cursor::SetCursor(Ref<Texture2D> texture, Vector2 hotspot, CursorMode mode) {
    CursorState& s = State();
    s.texture = texture;
    s.hotspot = hotspot;
    s.mode = mode;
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
