#pragma once
// OrvScaleButton: scales its object on hover and press; a release bounces to upScale over upTime, then
// back over finalTime. A press during the bounce kills it first (without completing), so the press shows.
#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_events.h"

class OrvScaleButton : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler {
  public:
    float hoverScale = 1;
    float pressScale = 0.9f;
    float upScale = 1.05f;
    float upTime = 0.1f;
    float finalTime = 0.05f;
    engine::Vector3 m_selfScale{1, 1, 1};
    engine::tween::Tween tween;  // the running leg of the release

    void Start() override { m_selfScale = transform().localScale(); }
    void OnDestroy() override { tween.Kill(false); }
    void OnPointerEnter(engine::PointerEventData&) override { transform().SetLocalScale(m_selfScale * hoverScale); }
    void OnPointerExit(engine::PointerEventData&) override { transform().SetLocalScale(m_selfScale); }
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
};
