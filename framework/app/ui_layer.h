#pragma once
// UILayer: the four layers under the UI root, lowest first; the layer objects carry these names.
enum class UILayer { LowLayer = 0, MidLayer = 1, HighLayer = 2, HighestLayer = 3 };
