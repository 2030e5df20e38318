#include "framework/mechanics/input/register_types.h"

#include "engine/core/type_registry.h"
#include "framework/mechanics/input/circle_dragger.h"
#include "framework/mechanics/input/cylinder_dragger.h"
#include "framework/mechanics/input/drag_target.h"
#include "framework/mechanics/input/move_turning.h"
#include "framework/mechanics/input/oval_dragger.h"
#include "framework/mechanics/input/panel_dragger.h"
#include "framework/mechanics/input/project_to_surface.h"
#include "framework/mechanics/input/rectangle_dragger.h"
#include "framework/mechanics/input/rectangle_dragger_ex.h"
#include "framework/mechanics/input/sphere_dragger.h"

namespace Lum {

void RegisterMechanicsInputTypes(engine::TypeRegistry& types) {
    types.Component<PanelDragger>("Lum.PanelDragger")
        .Field("isRelative", &PanelDragger::isRelative)
        .Field("isRealtimeOffset", &PanelDragger::isRealtimeOffset)
        .Field("dragScale", &PanelDragger::dragScale)
        .Field("isLerpPos", &PanelDragger::isLerpPos)
        .Field("lerpSpeed", &PanelDragger::lerpSpeed);
    types.Component<CircleDragger>("Lum.CircleDragger").Base<PanelDragger>().Field("radius", &CircleDragger::radius);
    types.Component<OvalDragger>("Lum.OvalDragger")
        .Base<PanelDragger>()
        .Field("radius", &OvalDragger::radius)
        .Field("curve", &OvalDragger::curve);
    types.Component<RectangleDragger>("Lum.RectangleDragger")
        .Base<PanelDragger>()
        .Field("rectSize", &RectangleDragger::rectSize);
    types.Component<RectangleDraggerEx>("Lum.RectangleDraggerEx")
        .Base<PanelDragger>()
        .Field("rectSize", &RectangleDraggerEx::rectSize);
    types.Component<CylinderDragger>("Lum.CylinderDragger")
        .Base<PanelDragger>()
        .Field("radius", &CylinderDragger::radius)
        .Field("height", &CylinderDragger::height)
        .Field("angle", &CylinderDragger::angle);
    types.Component<SphereDragger>("Lum.SphereDragger")
        .Base<PanelDragger>()
        .Field("radius", &SphereDragger::radius)
        .Field("xAngle", &SphereDragger::xAngle)
        .Field("zAngle", &SphereDragger::zAngle);
    types.Component<DragTarget>("Lum.DragTarget")
        .Field("dragger", &DragTarget::dragger)
        .Field("isMaskUI", &DragTarget::isMaskUI)
        .Field("limitTouchCnt", &DragTarget::limitTouchCnt)
        .Field("OnDragBegin", &DragTarget::OnDragBegin)
        .Field("OnDragUpdate", &DragTarget::OnDragUpdate)
        .Field("OnDragEnd", &DragTarget::OnDragEnd)
        .Method("CodeBegin", &DragTarget::CodeBegin);
    types.Component<MoveTurning>("Lum.MoveTurning")
        .Field("moveDistance", &MoveTurning::moveDistance)
        .Field("isTwoSide", &MoveTurning::isTwoSide)
        .Field("isTurnLerp", &MoveTurning::isTurnLerp)
        .Field("lerpSpeed", &MoveTurning::lerpSpeed);
    types.Component<ProjectToSurface>("Lum.ProjectToSurface")
        .Field("projMask", &ProjectToSurface::projMask)
        .Field("projTarget", &ProjectToSurface::projTarget)
        .Field("projDirection", &ProjectToSurface::projDirection)
        .Field("projDistance", &ProjectToSurface::projDistance)
        .Field("isUpNormal", &ProjectToSurface::isUpNormal)
        .Field("isUpLerp", &ProjectToSurface::isUpLerp)
        .Field("upLerpSpeed", &ProjectToSurface::upLerpSpeed)
        .Method("Project", &ProjectToSurface::Project);
}

}  // namespace Lum
