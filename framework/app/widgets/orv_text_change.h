#pragma once
// OrvTextChange: counts a number up on the text of its object in changeSpeed steps, changeTime seconds
// apart (float32 arithmetic, shown truncated, saturating at int's bounds), then shows the maximum and
// calls back. A new count stops the running one, so only the newest callback runs.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/ui.h"

class OrvTextChange : public engine::Component {
  public:
    engine::Ref<engine::Text> m_text;
    float changeSpeed = 0;
    float changeTime = 0;
    int m_max = 0;
    int m_min = 0;
    float m_result = 0;
    float m_delta = 0;
    std::function<void()> m_endFun;

    void Awake() override { m_text = GetComponent<engine::Text>(); }
    void UpdateTextValue(int minValue, int maxValue, std::function<void()> closeEvt);

  private:
    engine::Routine Change();
    void Show(const std::string& text);
    engine::RoutineHandle running_;
};
