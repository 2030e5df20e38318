#pragma once
// OrvProgressBar: a fill-image bar; the value is the foreground's fill amount, clamped to [0, 1]. The
// integer form divides as floats (x / 0 fills for x > 0, empties otherwise). Without a foreground the
// value reads 0 and setting it does nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"

class OrvProgressBar : public engine::Component {
  public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> forground;

    void SetValue(int value, int maxValue);
    void SetValue(float percent);
    float GetValue() const;
};
