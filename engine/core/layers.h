#pragma once
// engine::Layers: the 32 numbered layer names that objects, masks and raycasts use.
//
//   engine::Layers::SetName(8, "Customer");                        // the application's layer table
//   int mask = engine::Layers::Mask({"Customer", "ProductItem"});   // unknown names are ignored
//   engine::Physics::Raycast(ray, 100.0f, mask);
//
// Contracts:
// - Built in: 0 "Default", 1 "Ignore Raycast", 2 "UI"; the others are unnamed ("") until SetName.
// - Number(name) is the lowest number with that name, -1 for an unknown (or empty) name. Name(n) is ""
//   for an unnamed number. A number outside 0-31 is refused with a console error (Name gives "").
// - kDefaultRaycastLayers is every layer but "Ignore Raycast". Masks are bit sets: bit n is layer n.
// - Process-wide, main thread only; Reset() restores the built-in table (for tests).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 1;
    static constexpr int kUI = 2;
    static constexpr int kEverything = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    static int Number(std::string_view name);
    static std::string Name(int number);
    static bool SetName(int number, std::string name);
    static int Mask(std::initializer_list<std::string_view> names);
    static int Mask(const std::vector<std::string>& names);
    // Whether mask holds layer (false outside 0-31).
    static bool InMask(int mask, int layer);
    static void Reset();
};

}  // namespace engine
