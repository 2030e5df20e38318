#pragma once
// OrvHalfUIStrench: one half of OrvUIStrench's cover size: (width / 2, height), placed ±width / 4 from
// the centre (negative when isLeft); the local scale is kept. Without a RectTransform it changes nothing.
#include "engine/core/component.h"

class OrvHalfUIStrench : public engine::Component {
  public:
    bool isLeft = false;

    void Awake() override;
};
