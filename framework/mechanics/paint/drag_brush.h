#pragma once
// DragBrush: a brush the player drags over a drag area with one finger or the mouse. It feeds the pointer
// to the area's dragger, keeps the tool on a surface with a surface projector, and bends the tool's model by
// holding its "front" or "back" animation at a normalised time equal to the bend, which follows the signed
// movement a MoveTurning reports.
//
// Contracts:
// - Start: "idle" plays; the tool settles into the area (a relative begin and end at the pointer) when
//   initPosition; one projection; the turning's OnForwardMoved reaches OnForwardMoved while the brush lives.
// - A press outside the UI begins the drag, projects, and (with brushAni) plays "control" at pressSpeed,
//   whose completion starts the control mode with the animator stopped; without brushAni control starts at
//   once. Held while the area drags this tool: update and project. Release: the drag ends, the bend resets,
//   the speed comes back and "idle" is cross-faded over 0.2 without forcing completion, so a tap shorter than
//   "control" never leaves the brush frozen in control mode.
// - Without dragArea the brush writes one console error at Start and does nothing.
#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/mechanics/input/move_turning.h"
#include "framework/mechanics/input/panel_dragger.h"
#include "framework/mechanics/input/project_to_surface.h"
#include "framework/tween/ani_wrapper.h"

class DragBrush : public engine::Component {
  public:
    engine::Ref<Lum::PanelDragger> dragArea;
    engine::Ref<Lum::ProjectToSurface> projSurface;
    engine::Ref<Lum::MoveTurning> moveTurning;
    engine::Ref<AniWrapper> brushAni;
    float pressSpeed = 1.0f;
    float bendFactor = 0.5f;
    bool initPosition = true;

    engine::Ref<engine::Animator> m_brushAnimator;
    float m_aniSpeed = 1.0f;
    bool m_isControl = false;
    float m_brushBending = 0.0f;

    engine::Transform& Self() { return transform(); }

    void Start() override;
    void Update() override;

    void OnForwardMoved(float delta);
    void UpdateBrushBend();

  private:
    void Project();
    bool ready_ = false;
};
