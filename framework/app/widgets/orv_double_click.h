#pragma once
// OrvDoubleClick: tells a single click from a double one. The first click of a window starts a routine
// that waits `interval` seconds, then calls onDoubleClick when more clicks came, else onClick; a single
// click is thus reported `interval` late. Deactivation resets the count, so the detector never stays dead
// after a window closed mid-wait.
#include "engine/core/component.h"
#include "engine/ui/ui_events.h"
#include "framework/core/relay_delegate.h"

class OrvDoubleClick : public engine::Component, public engine::PointerClickHandler {
  public:
    int tap = 0;
    float interval = 0.2f;
    Lum::RelayDelegate<> onClick;
    Lum::RelayDelegate<> onDoubleClick;

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnDisable() override { tap = 0; }
};
