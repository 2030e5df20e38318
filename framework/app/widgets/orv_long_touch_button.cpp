/*
 * Runs two clocks from one press: a delayed call after longPressTime that begins the long press,
 * and m_time, which waits for m_startLongPressTime in Update and then paces the repeats.
 * m_isStartLongPress marks the stretch before the repeats; a release within it is a click unless
 * the enter handler has run. Leaving the button stops both clocks, so the release that follows is
 * no click.
 */
#include "framework/app/widgets/orv_long_touch_button.h"

#include "engine/core/scene_object.h"

#include "engine/core/time.h"
#include "framework/core/event_listener.h"

namespace {
// Scheduling and cancelling have to use the same key, or a pending call would survive the release.
constexpr const char* kLongClickKey = "ExecuteLongClickHandler";
}

void OrvLongTouchButton::OnPointerDown(engine::PointerEventData&) {
    m_isExcuteLongHandler = false;
    _isRunning = true;
    m_isStartLongPress = true;
    m_time = 0;
    CancelInvoke(kLongClickKey);
    InvokeLater(kLongClickKey, longPressTime, [this] { ExecuteLongClickHandler(); });
}

void OrvLongTouchButton::ExecuteLongClickHandler() {
    // Update clears the flag once m_startLongPressTime has passed, so longPressTime has to be the
    // shorter of the two for the enter handler to run.
    if (!m_isStartLongPress) return;
    ++m_cnt;
    if (onLongClickEnterHandler) {
        // Set only when there is a handler: without one, a release at 0.7 s still counts as a
        // click.
        m_isExcuteLongHandler = true;
        onLongClickEnterHandler(object());
    }
}

void OrvLongTouchButton::Update() {
    if (!_isRunning) return;
    m_time += engine::Time().deltaTime();
    if (m_isStartLongPress) {
        if (m_time >= m_startLongPressTime) {
            m_isStartLongPress = false;
            m_time -= m_startLongPressTime;
        }
        return;
    }
    // Catches up after a slow frame: 0.45 s at an interval of 0.2 makes two calls and leaves 0.05.
    // An interval of 0 or less means no repeats instead of an endless loop.
    while (m_time >= pressInterval && pressInterval > 0) {
        if (onLongClickExectuteHandler) onLongClickExectuteHandler(object());
        m_time -= pressInterval;
        // The handler may have ended the press.
        if (!_isRunning) break;
    }
}

void OrvLongTouchButton::OnPointerUp(engine::PointerEventData&) {
    _isRunning = false;
    CancelInvoke(kLongClickKey);
    if (m_isExcuteLongHandler) {
        m_isStartLongPress = false;
    } else if (m_isStartLongPress) {
        m_isStartLongPress = false;
        if (onLongClickUpHandler) onLongClickUpHandler(object());
    }
}

void OrvLongTouchButton::OnPointerExit(engine::PointerEventData&) {
    _isRunning = false;
    m_isStartLongPress = false;
    CancelInvoke(kLongClickKey);
    if (onLongClickExitHandler) onLongClickExitHandler(object(), m_cnt);
}

void OrvLongTouchButton::OnBeginDrag(engine::PointerEventData& data) {
    EventListener::PassEvent<engine::BeginDragHandler>(data, &engine::BeginDragHandler::OnBeginDrag, object());
}

void OrvLongTouchButton::OnDrag(engine::PointerEventData& data) {
    EventListener::PassEvent<engine::DragHandler>(data, &engine::DragHandler::OnDrag, object());
}

void OrvLongTouchButton::OnEndDrag(engine::PointerEventData& data) {
    EventListener::PassEvent<engine::EndDragHandler>(data, &engine::EndDragHandler::OnEndDrag, object());
}
