#pragma once
// GameLayers: the game's layer table. Scenes and templates name a layer by number, so each number here is
// fixed for good and must match the content (docs/layers.md). Applied to engine::Layers at the game's
// registration.
//
//   int customers = engine::Layers::Mask({GameLayers::Customer});
class GameLayers {
  public:
    static constexpr int kCustomer = 8;
    static constexpr const char* Customer = "Customer";
    static constexpr int kPlane = 12;
    static constexpr const char* Plane = "Plane";

    // Names every layer of the table in engine::Layers.
    static void Apply();
};
