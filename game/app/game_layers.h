#pragma once
// The game's one layer table: fixed numbers for the named layers that masks and raycasts use
// (docs/layers.md). SetGameLayers names them in engine::Layers; start-up calls it with the registration.
namespace Game {

inline constexpr int kLayerPlane = 12;  // surfaces that touch drivers cast onto (dent modifiers, drag)

void SetGameLayers();

}  // namespace Game
