/*
 * Both setters end in the foreground's fill amount, the only place the value is kept, and GetValue
 * reads it back from there.
 */
#include "framework/app/widgets/orv_progress_bar.h"

#include "engine/core/scene_object.h"

void OrvProgressBar::SetValue(int value, int maxValue) {
    SetValue(static_cast<float>(value) / static_cast<float>(maxValue));
}

void OrvProgressBar::SetValue(float percent) {
    if (engine::Image* fill = forground.Get()) fill->SetFillAmount(percent);
}

float OrvProgressBar::GetValue() const {
    const engine::Image* fill = forground.Get();
    return fill != nullptr ? fill->fillAmount() : 0.0f;
}
