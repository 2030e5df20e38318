/*
 * Runs the brush's press-to-release cycle and keeps its model's animation in step with it. Update
 * passes the pointer to the drag area and projects after each move, while m_isControl marks the
 * span in which movement may bend the model. OnForwardMoved only accumulates the bend, and
 * UpdateBrushBend poses the model from it at the end of Update.
 */
#include "framework/mechanics/paint/drag_brush.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/math/scalar_math.h"
#include "engine/ui/input.h"
#include "framework/core/game_input_manager.h"

void DragBrush::Start() {
    if (dragArea == nullptr) {
        engine::Console().Error(fmt::format("DragBrush on \"{}\": no dragArea; the brush does nothing", name()));
        return;
    }
    ready_ = true;
    if (AniWrapper* wrapper = brushAni.Get()) {
        wrapper->Play("idle", nullptr, false);
        m_brushAnimator = wrapper->m_animator;
        // Kept so that a release can undo pressSpeed and the stop at 0.
        if (engine::Animator* animator = m_brushAnimator.Get()) m_aniSpeed = animator->speed;
    }
    m_isControl = false;
    m_brushBending = 0.0f;
    if (initPosition) {
        Lum::PanelDragger& area = *dragArea.Get();
        const bool wasRelative = area.isRelative;
        // The relative mode is borrowed for this one begin and end, then the authored setting
        // returns for the player's drags.
        area.isRelative = true;
        area.DragBegin(&Self(), engine::Input::mousePosition());
        area.DragEnd();
        area.isRelative = wasRelative;
    }
    Project();
    if (Lum::MoveTurning* turning = moveTurning.Get()) {
        const engine::Ref<DragBrush> self(*this);
        turning->OnForwardMoved = [self](float delta) {
            if (DragBrush* brush = self.Get()) brush->OnForwardMoved(delta);
        };
    }
}

void DragBrush::Project() {
    if (Lum::ProjectToSurface* surface = projSurface.Get()) surface->Project();
}

void DragBrush::Update() {
    if (!ready_) return;
    Lum::PanelDragger* area = dragArea.Get();
    if (area == nullptr) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !Lum::GameInputManager::IsTouchedUI()) {
        area->DragBegin(&Self(), pointer);
        Project();
        if (AniWrapper* wrapper = brushAni.Get()) {
            if (engine::Animator* animator = m_brushAnimator.Get()) animator->speed = pressSpeed;
            const engine::Ref<DragBrush> self(*this);
            wrapper->Play("control", 0.0f, [self] {
                DragBrush* brush = self.Get();
                if (brush == nullptr) return;
                brush->m_isControl = true;
                // At speed 0 the pose changes only where UpdateBrushBend sets a new time.
                if (engine::Animator* animator = brush->m_brushAnimator.Get()) animator->speed = 0.0f;
            }, false);
        } else {
            m_isControl = true;
        }
    }
    // The area may be dragging another transform, in which case this brush doesn't move it.
    if (engine::Input::GetMouseButton(0) && area->Target() == &Self()) {
        area->DragUpdate(pointer);
        Project();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        area->DragEnd();
        m_isControl = false;
        m_brushBending = 0.0f;
        if (AniWrapper* wrapper = brushAni.Get()) {
            // The speed comes back first, since an animator at 0 would not advance the fade.
            if (engine::Animator* animator = m_brushAnimator.Get()) animator->speed = m_aniSpeed;
            wrapper->CrossFade("idle", 0.2f, nullptr, false);
        }
    }
    UpdateBrushBend();
}

void DragBrush::OnForwardMoved(float delta) {
    if (!m_isControl) return;
    // With bendFactor 0.5, a bend of 0.9 and a delta of 0.4 make 1.1, held at 1.
    m_brushBending = engine::math::Clamp(m_brushBending + bendFactor * delta, -1.0f, 1.0f);
}

void DragBrush::UpdateBrushBend() {
    AniWrapper* wrapper = brushAni.Get();
    if (!m_isControl || wrapper == nullptr) return;
    // A bend of -0.3 holds "back" at 0.3, and a bend of 0 shows the start of "front".
    wrapper->Play(m_brushBending >= 0.0f ? "front" : "back", engine::math::Abs(m_brushBending), nullptr, false);
}
