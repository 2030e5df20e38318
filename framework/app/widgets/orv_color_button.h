#pragma once
// OrvColorButton: tints its images on hover and press; exit and release reset them to white (not to their
// authored colours). Entries that read null are skipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_events.h"

class OrvColorButton : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler {
  public:
    engine::Color hoverColor{1, 1, 1, 1};
    engine::Color pressColor{0.78431374f, 0.78431374f, 0.78431374f, 1};
    engine::Color disableColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};  // unused
    std::vector<engine::Ref<engine::Image>> imgs;

    void OnPointerEnter(engine::PointerEventData&) override { Tint(hoverColor); }
    void OnPointerExit(engine::PointerEventData&) override { Tint(engine::Color::white); }
    void OnPointerDown(engine::PointerEventData&) override { Tint(pressColor); }
    void OnPointerUp(engine::PointerEventData&) override { Tint(engine::Color::white); }

  private:
    void Tint(const engine::Color& color);
};
