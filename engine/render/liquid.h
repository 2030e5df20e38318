#pragma once
// engine::Liquid: the layered liquid of a glass, as ordered layers of an amount and a colour, with a redraw
// counter. The top colour is that of the last layer holding any liquid (clear when none does).
//
//   liquid.layers.push_back({0.3f, engine::Color::red});
//   liquid.Redraw();
#include <vector>

#include "engine/math/color.h"
#include "engine/core/component.h"

namespace engine {

struct LiquidLayer {
    float amount = 0;
    Color color = Color::white;
    bool operator==(const LiquidLayer&) const = default;
};

class Liquid : public Component {
  public:
    std::vector<LiquidLayer> layers;

    Color topColor() const {
        for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            if (it->amount > 0) return it->color;
        return Color::clear;
    }
    float totalAmount() const {
        float total = 0;
        for (const auto& l : layers) total += l.amount;
        return total;
    }
    void Redraw() { ++redrawCount_; }
    int redrawCount() const { return redrawCount_; }

  private:
    int redrawCount_ = 0;
};

}  // namespace engine
