#pragma once
// OrvImageCountDown: counts whole seconds down on the text of its object, draining circleImg, and calls
// back once the count is over. Each run completes once: the tick that calls back also cancels the timer
// (a second CountDown without a stop still calls back on its first tick, as the count carries over).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/core/orv_timer.h"

class OrvImageCountDown : public engine::Component {
  public:
    engine::Ref<engine::Text> m_text;
    int seconds = 5;
    engine::Ref<engine::Image> circleImg;
    float m_amount = 1;
    float m_a = 0;
    int m_curCnt = 0;
    float interval = 1;
    bool m_bl = true;
    Lum::OrvTimer::Handle m_handle;

    void Awake() override;
    void OnDestroy() override { m_handle.Cancel(); }
    void CountDown(std::function<void()> completeCb, int s);
    void CountDownStop();

  private:
    void Tick();
    std::function<void()> completeCb_;
};
