#pragma once
// The UI's share of the frame, installed on a World the first time input or UI is used in it:
// - input phase (slot Input, first): the injected input becomes current, root canvases are placed, the
//   current event system dispatches, then the touch fingers are updated and raised (touch_gestures.h);
// - render step (slot Render, order kLayoutOrder, before the cameras): root canvases are placed, then
//   every layout is rebuilt.
// RegisterUiTypes puts the input and UI component types and their authored fields in the registry.
namespace engine {

class TypeRegistry;

inline constexpr int kInputOrder = -1000;
inline constexpr int kLayoutOrder = 0;

void RegisterUiTypes(TypeRegistry& types);

namespace detail {
// Installs the frame hooks on the current World once; no-op without a World.
void EnsureUiFrame();
}  // namespace detail

}  // namespace engine
