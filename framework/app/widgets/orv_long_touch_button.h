#pragma once
// OrvLongTouchButton: tells a click from a long press and repeats while held. With the defaults a press
// of 0.3 s is a click, the long press begins at 0.5 s, and from 1.0 s the repeat handler runs every 0.2 s.
// Each press starts its timing from zero and cancels any long press still pending from an earlier one (as
// does a release), so quick taps never add up. Drags are handed on to the nearest enclosing handler, so a
// scroll list behind the button still scrolls.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_events.h"

class OrvLongTouchButton : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::PointerExitHandler,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
  public:
    using Handler = std::function<void(engine::SceneObject&)>;

    bool _isRunning = false;
    float longPressTime = 0.5f;
    Handler onLongClickEnterHandler;
    Handler onLongClickExectuteHandler;
    std::function<void(engine::SceneObject&, int)> onLongClickExitHandler;
    Handler onLongClickUpHandler;
    float pressInterval = 0.2f;
    float m_time = 0;
    bool m_isStartLongPress = false;
    float m_startLongPressTime = 1;
    bool m_isExcuteLongHandler = false;
    int m_cnt = 0;

    void ExecuteLongClickHandler();

    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};
