/*
 * CountDown starts a repeating timer whose Tick shows the remaining seconds and fill until
 * m_curCnt reaches seconds, then calls back. CountDownStop rewinds the count and leaves it to the
 * next Tick to cancel the timer.
 */
#include "framework/app/widgets/orv_image_count_down.h"

#include "engine/core/scene_object.h"

#include <string>

void OrvImageCountDown::Awake() {
    m_amount = 1;
    m_a = seconds != 0 ? 1.0f / static_cast<float>(seconds) : 0.0f;
    m_text = GetComponent<engine::Text>();
}

void OrvImageCountDown::CountDown(std::function<void()> completeCb, int s) {
    m_bl = true;
    if (s > 0) {
        seconds = s;
        m_a = m_amount / static_cast<float>(s);
    }
    completeCb_ = std::move(completeCb);
    m_handle.Cancel();
    // One tick more than the seconds: with 5, five ticks show 5 to 1 with fills from 1 down to
    // 0.2, and the sixth calls back.
    Lum::OrvTimer::In(0, [this] { Tick(); }, seconds + 1, interval, &m_handle);
}

void OrvImageCountDown::CountDownStop() {
    m_bl = false;
    m_curCnt = 0;
}

void OrvImageCountDown::Tick() {
    if (!m_bl) {
        m_handle.Cancel();
        return;
    }
    if (m_curCnt < seconds) {
        if (engine::Text* text = m_text.Get()) text->SetText(std::to_string(seconds - m_curCnt));
        if (engine::Image* image = circleImg.Get())
            image->SetFillAmount(m_amount - m_a * static_cast<float>(m_curCnt));
        ++m_curCnt;
        return;
    }
    // Cancelling first and calling a copy lets the callback start a new count: its timer is not
    // cancelled here, and replacing completeCb_ does not destroy the running function.
    m_handle.Cancel();
    if (auto callback = completeCb_) callback();
}
