/*
 * Maps four pointer events to four sprites through one private method. No hover or press state is
 * kept, so the last event received decides the picture.
 */
#pragma once
// OrvBgImgButton: swaps the sprite of the image on its object on hover, press and release.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_events.h"

class OrvBgImgButton : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler {
  public:
    engine::Ref<engine::Sprite> hoverSprite;
    engine::Ref<engine::Sprite> pressSprite;
    engine::Ref<engine::Sprite> upSprite;
    // The resting picture, shown on waking and again when the pointer leaves.
    engine::Ref<engine::Sprite> btnSprite;
    // Filled in by Awake; events that find it empty change nothing.
    engine::Ref<engine::Image> btnImg;

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData&) override { Show(hoverSprite); }
    void OnPointerExit(engine::PointerEventData&) override { Show(btnSprite); }
    void OnPointerDown(engine::PointerEventData&) override { Show(pressSprite); }
    // The release picture stays until another event arrives; nothing returns to the hover or
    // resting sprite by itself.
    void OnPointerUp(engine::PointerEventData&) override { Show(upSprite); }

  private:
    void Show(const engine::Ref<engine::Sprite>& sprite);
};
