#pragma once
// UILayer: the four layers under the UI root, lowest first; the layer objects carry these names.
//
//   UILayerName(UILayer::MidLayer)      // "MidLayer"
//   UILayerName(7)                      // "7": a number that names no layer reads as itself
#include <array>
#include <string>
#include <string_view>

enum class UILayer { LowLayer = 0, MidLayer = 1, HighLayer = 2, HighestLayer = 3 };

inline constexpr int kUILayerCount = 4;

inline constexpr std::array<std::string_view, kUILayerCount> kUILayerNames = {"LowLayer", "MidLayer",
                                                                              "HighLayer", "HighestLayer"};

inline constexpr bool IsUILayer(int index) {
    return index >= 0 && index < kUILayerCount;
}

inline constexpr std::string_view UILayerName(UILayer layer) {
    return kUILayerNames[static_cast<std::size_t>(layer)];
}

inline std::string UILayerName(int index) {
    return IsUILayer(index) ? std::string(kUILayerNames[static_cast<std::size_t>(index)])
                            : std::to_string(index);
}
