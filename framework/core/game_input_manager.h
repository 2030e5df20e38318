#pragma once
// Lum::GameInputManager: one place to ask whether a tap began, moved, ended or landed on the UI. On a mobile
// platform kind every query reads only the touches (the first touch and the touch count); elsewhere only
// the mouse (button 0 and its position). The engine emulates the mouse from the touches on mobile kinds, and
// its button 0 goes up in the frame the last touch ends, so reading the mouse there would take two fingers
// lifting together for a click.
//
//   if (Lum::GameInputManager::IsClickTouch() && !Lum::GameInputManager::IsTouchedUI())
//       MoveTo(Lum::GameInputManager::TouchPostion());
#include "engine/math/vector3.h"

namespace Lum {

struct GameInputManager {
    static bool IsTouchBegin();
    static bool IsTouchEnd();
    static bool IsTouchMoveing();
    // The mouse button released this frame, or exactly one touch and it ended.
    static bool IsClickTouch();
    // False without a current UI event system; else whether the pointer (mobile: the first touch's
    // finger, none without touches) is over the UI.
    static bool IsTouchedUI();
    // The mouse position, or on mobile the first touch's position with z 0 (zero without touches).
    static engine::Vector3 TouchPostion();
    static float GetAxisX();
    static float GetAxisY();
    static bool IsTouchMoved();
};

}  // namespace Lum
