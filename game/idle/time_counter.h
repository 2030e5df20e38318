#pragma once
// TimeCounter: a filling bar over an object that counts a duration of scaled game time and then calls back
// once. The count runs while the counter's object is active.
//
//   chair.TimeCounter()->Run(drinkSeconds, [this] { IsDrinkCompleted = true; });
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"

class TimeCounter : public engine::Component {
  public:
    engine::Ref<engine::Image> _bar;  // optional
    std::function<void()> _callback;
    float _begin = 0;
    float _duration = 1;

    // Replaces any running count: durations below 0.001 s count 0.001 s.
    void Run(float duration, std::function<void()> callback);
    void SetProgress(float value);
    // Hides the counter, then runs the stored callback at most once.
    void Over();

    void Update() override;
};
