#pragma once
// OrvBenderMove: on a tool that follows the pointer, sets the bend of the OrvBender on the same object from
// the tool's sideways movement while the pointer is held, and eases the bend back to straight when the
// movement stops or the pointer is released.
//
// Contracts:
// - Each frame, while the bender lives: CheckSide while the primary pointer is held, ResetPen on its
//   release frame, then the reference position follows the tool once it is more than _intervalMax away.
// - CheckSide stops the running ease; a sideways offset beyond +-_intervalMax sets +-_benderValueMax,
//   anything less eases back (ResetPen).
// - ResetPen stops the running ease first, then eases bendValue to 0 over 1 s with the library's default
//   ease, storing round(v x 100) / 100 (halves to even) at each update. A completing ease clears
//   m_tweenPen only when it is the one m_tweenPen names. The ease dies with the object.
// - Only bendValue is written: the bend shows on a bender with updateEveryFrame.
#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/mechanics/paint/orv_bender.h"

class OrvBenderMove : public engine::Component {
  public:
    // Authored.
    float _intervalMax = 0.025f;
    float _benderValueMax = 0.3f;

    // Run-time state.
    engine::tween::Tween m_tweenPen;
    engine::Ref<OrvBender> m_orvBender;
    engine::Vector3 m_lastPosition;
    float m_interval = 0;

    void Awake() override;
    void Update() override;

    void CheckSide(const engine::Vector3& position);
    void ResetPen();
    // What the ease stores: round(v x 100) / 100, halves to even.
    static float RoundBend(float v);
};
