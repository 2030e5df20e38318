#pragma once
// engine::Outline: the engine's outline record on a renderer's object (mode, colour, width; enabled as a
// component). Drawn by nothing; the game reads and sets it.
//
//   auto& outline = cup.AddComponent<engine::Outline>();
//   outline.color = engine::Color::yellow;
//   outline.SetEnabled(true);
#include "engine/math/color.h"
#include "engine/core/component.h"

namespace engine {

enum class OutlineMode { All, Visible, Hidden, SilhouetteOnly };

class Outline : public Component {
  public:
    OutlineMode mode = OutlineMode::All;
    Color color = Color::white;
    float width = 2;
};

}  // namespace engine
