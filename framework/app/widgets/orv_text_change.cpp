/*
 * UpdateTextValue sets up the count and starts the Change routine, which adds m_delta to m_result
 * step by step.
 */
#include "framework/app/widgets/orv_text_change.h"

#include "engine/core/scene_object.h"

#include <string>

#include "engine/math/scalar_math.h"

void OrvTextChange::UpdateTextValue(int minValue, int maxValue, std::function<void()> closeEvt) {
    StopRoutine(running_);
    m_endFun = std::move(closeEvt);
    m_max = maxValue;
    m_min = minValue;
    m_result = static_cast<float>(minValue);
    // From 0 to 100 with changeSpeed 20, each step adds 5. The casts come before the subtraction,
    // so a wide range can't overflow int.
    m_delta = (static_cast<float>(maxValue) - static_cast<float>(minValue)) / changeSpeed;
    running_ = StartRoutine(Change());
}

void OrvTextChange::Show(const std::string& text) {
    if (engine::Text* t = m_text.Get()) t->SetText(text);
}

engine::Routine OrvTextChange::Change() {
    for (int i = 0; static_cast<float>(i) < changeSpeed; ++i) {
        m_result += m_delta;
        Show(std::to_string(engine::math::TruncToInt(m_result)));
        co_await engine::WaitSeconds{changeTime};
    }
    Show(std::to_string(m_max));
    // Copied first, so a callback that starts a new count doesn't replace the function being run.
    if (auto end = m_endFun) end();
}
