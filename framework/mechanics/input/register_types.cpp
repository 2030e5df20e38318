/*
 * Tells the engine's type registry which components exist, under which names, and which members
 * can be reached by string. Each statement is a chain: Component or Record opens a type, then
 * Base, Field and Method add to it, pairing strings with member pointers. The public function
 * registers the Lum-prefixed draggers and drag helpers first, then hands the same registry to a
 * file-local helper for the types with unprefixed names. Members absent from a chain, such as the
 * running state of a drag, are not exposed by it.
 */
#include "framework/mechanics/input/register_types.h"

#include "framework/mechanics/input/cam_adjust.h"
#include "framework/mechanics/input/cam_depth.h"
#include "framework/mechanics/input/camera_shake.h"
#include "framework/mechanics/input/camera_size_handler.h"
#include "framework/mechanics/input/circle_dragger.h"
#include "framework/mechanics/input/cylinder_dragger.h"
#include "framework/mechanics/input/drag_target.h"
#include "framework/mechanics/input/enable_camera_depth_in_forward.h"
#include "framework/mechanics/input/follow_tracking_camera.h"
#include "framework/mechanics/input/move_turning.h"
#include "framework/mechanics/input/oval_dragger.h"
#include "framework/mechanics/input/panel_dragger.h"
#include "framework/mechanics/input/pim_image.h"
#include "framework/mechanics/input/pim_sprite.h"
#include "framework/mechanics/input/print_prefab.h"
#include "framework/mechanics/input/project_to_surface.h"
#include "framework/mechanics/input/projectile_helper.h"
#include "framework/mechanics/input/queue_item.h"
#include "framework/mechanics/input/queue_item_selector.h"
#include "framework/mechanics/input/rectangle_dragger.h"
#include "framework/mechanics/input/rectangle_dragger_ex.h"
#include "framework/mechanics/input/skinned_bone_binder.h"
#include "framework/mechanics/input/sliding_raycast.h"
#include "framework/mechanics/input/sphere_dragger.h"
#include "framework/mechanics/input/sprite_edge_detector.h"
#include "framework/mechanics/input/sprite_logic.h"

namespace Lum {

namespace {

// The camera utilities and the stand-alone tools (their names are global, as levels author them).
void RegisterCameraAndToolTypes(engine::TypeRegistry& types) {
    // Levels refer to a type by its string, not by its C++ name, so a renamed class or member
    // should leave its string alone. The strings match the members letter for letter, including
    // prefixes such as m_ and unusual spellings.
    types.Component<CamDepth>("CamDepth").Field("RenderDepth", &CamDepth::RenderDepth).Method(
        "SetCameraDepth", &CamDepth::SetCameraDepth);
    // This type and CamAdjust are registered by name alone: no field or method of theirs is
    // offered.
    types.Component<EnableCameraDepthInForward>("EnableCameraDepthInForward");
    types.Component<CamAdjust>("CamAdjust");
    types.Component<CameraSizeHandler>("CameraSizeHandler")
        .Field("cam", &CameraSizeHandler::cam)
        .Field("height", &CameraSizeHandler::height)
        .Field("width", &CameraSizeHandler::width)
        .Field("keepBottomPos", &CameraSizeHandler::keepBottomPos);
    types.Component<CameraShake>("CameraShake")
        .Field("m_shakeLevel", &CameraShake::m_shakeLevel)
        .Field("m_duration", &CameraShake::m_duration);
    // Each entry passes a pointer to member, so removing or renaming a C++ member stops the build
    // here, while a mistyped string compiles unnoticed.
    types.Component<ProjectileHelper>("ProjectileHelper")
        .Field("iterations", &ProjectileHelper::iterations)
        .Field("arcMeterial", &ProjectileHelper::arcMeterial)
        .Field("initialColor", &ProjectileHelper::initialColor)
        .Field("errorColor", &ProjectileHelper::errorColor)
        .Field("target", &ProjectileHelper::target)
        .Field("fireSpawner", &ProjectileHelper::fireSpawner)
        .Field("cooldown", &ProjectileHelper::cooldown)
        .Field("projectilePrefab", &ProjectileHelper::projectilePrefab)
        .Field("angle", &ProjectileHelper::angle)
        .Field("speed", &ProjectileHelper::speed)
        .Field("useAngle", &ProjectileHelper::useAngle)
        .Method("Fire", &ProjectileHelper::Fire);
    types.Component<PrintPrefab>("PrintPrefab").Field("prefix", &PrintPrefab::prefix).Method(
        "CreateZone", &PrintPrefab::CreateZone);
    // _edgePoints is both a field and the output of Detect, which clears and refills it, so values
    // entered by hand last only until a Detect that finds a readable sprite.
    types.Component<SpriteEdgeDetector>("SpriteEdgeDetector")
        .Field("_alphaCutoff", &SpriteEdgeDetector::_alphaCutoff)
        .Field("_smoothCount", &SpriteEdgeDetector::_smoothCount)
        .Field("_edgePoints", &SpriteEdgeDetector::_edgePoints)
        .Method("Detect", &SpriteEdgeDetector::Detect);
    // The event _onSlideRaycast is a field so that listeners can be wired in the scene.
    // _isDraging, _raycastPosition, _ray and _hit stay out because presses and casts rewrite them.
    types.Component<SlidingRaycast>("SlidingRaycast")
        .Field("raycastMask", &SlidingRaycast::raycastMask)
        .Field("raycastInterval", &SlidingRaycast::raycastInterval)
        .Field("raycastLength", &SlidingRaycast::raycastLength)
        .Field("isMaskUI", &SlidingRaycast::isMaskUI)
        .Field("_onSlideRaycast", &SlidingRaycast::_onSlideRaycast);
    types.Component<FollowTrackingCamera>("FollowTrackingCamera")
        .Field("target", &FollowTrackingCamera::target)
        .Field("canZoom", &FollowTrackingCamera::canZoom)
        .Field("zoomSpeed", &FollowTrackingCamera::zoomSpeed)
        .Field("minZoomFac", &FollowTrackingCamera::minZoomFac)
        .Field("maxZoomFac", &FollowTrackingCamera::maxZoomFac)
        .Field("doRotate", &FollowTrackingCamera::doRotate)
        .Field("minRotX", &FollowTrackingCamera::minRotX)
        .Field("maxRotX", &FollowTrackingCamera::maxRotX)
        .Field("minRotY", &FollowTrackingCamera::minRotY)
        .Field("maxRotY", &FollowTrackingCamera::maxRotY)
        .Field("rotSpeed", &FollowTrackingCamera::rotSpeed)
        .Field("brakeSpeed", &FollowTrackingCamera::brakeSpeed)
        .Method("Reset", &FollowTrackingCamera::Reset);
    types.Component<PimImage>("PimImage")
        .Field("_ui_camera", &PimImage::_ui_camera)
        .Field("_img_drag", &PimImage::_img_drag)
        .Field("_img_remove", &PimImage::_img_remove)
        .Field("_img_sure", &PimImage::_img_sure)
        .Field("_img_zoom", &PimImage::_img_zoom)
        .Field("_image", &PimImage::_image)
        .Method("Reset", &PimImage::Reset);
    types.Component<PimSprite>("PimSprite").Field("m_isDebug", &PimSprite::m_isDebug);
    types.Component<SpriteLogic>("SpriteLogic")
        .Field("m_sprite", &SpriteLogic::m_sprite)
        .Field("m_prefab", &SpriteLogic::m_prefab);
    types.Component<QueueItem>("QueueItem");
    types.Component<QueueItemSelector>("QueueItemSelector")
        .Field("showPoint", &QueueItemSelector::showPoint)
        .Field("seatsPoint", &QueueItemSelector::seatsPoint)
        .Field("spacePos", &QueueItemSelector::spacePos)
        .Field("spaceAngles", &QueueItemSelector::spaceAngles)
        .Field("showMidOffset", &QueueItemSelector::showMidOffset)
        .Field("showMoveDuration", &QueueItemSelector::showMoveDuration)
        .Field("switchMoveDuration", &QueueItemSelector::switchMoveDuration)
        .Field("switchMoveDelay", &QueueItemSelector::switchMoveDelay)
        .Field("queueSwitchOffset", &QueueItemSelector::queueSwitchOffset)
        .Field("queueSwitchCurve", &QueueItemSelector::queueSwitchCurve);
    // The nested struct is a record and not a component, so it has its own entry under a dotted
    // name. It describes the elements of _bones, which the next chain exposes. Rebinding reads
    // only the name of an element; the transform is kept beside it as recorded.
    types.Record<SkinnedBoneBinder::SkinnedBone>("SkinnedBoneBinder.SkinnedBone")
        .Field("name", &SkinnedBoneBinder::SkinnedBone::name)
        .Field("bone", &SkinnedBoneBinder::SkinnedBone::bone);
    // RebindBones is overloaded, so its bare address would be ambiguous; the cast picks the
    // version without parameters, which takes its root from the _root field. _map is not listed
    // because it is filled and emptied within one rebind.
    types.Component<SkinnedBoneBinder>("SkinnedBoneBinder")
        .Field("_skinnedRenderer", &SkinnedBoneBinder::_skinnedRenderer)
        .Field("_root", &SkinnedBoneBinder::_root)
        .Field("_bones", &SkinnedBoneBinder::_bones)
        .Field("isShowLog", &SkinnedBoneBinder::isShowLog)
        .Method("RecordSkinnedBones", &SkinnedBoneBinder::RecordSkinnedBones)
        .Method("RebindBones", static_cast<void (SkinnedBoneBinder::*)()>(&SkinnedBoneBinder::RebindBones));
}

}  // namespace

void RegisterMechanicsInputTypes(engine::TypeRegistry& types) {
    // The draggers below name PanelDragger as their Base and do not repeat these five fields, so
    // its entry comes first. A new authored field of PanelDragger belongs here once, not in the
    // derived chains.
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
    // RectangleDraggerEx derives from PanelDragger and not from RectangleDragger, so its rectSize
    // is a separate member and needs its own entry. m_currentPos is left out: it is the last
    // pointer position of a running drag.
    types.Component<RectangleDraggerEx>("Lum.RectangleDraggerEx")
        .Base<PanelDragger>()
        .Field("rectSize", &RectangleDraggerEx::rectSize);
    types.Component<CylinderDragger>("Lum.CylinderDragger")
        .Base<PanelDragger>()
        .Field("radius", &CylinderDragger::radius)
        .Field("height", &CylinderDragger::height)
        .Field("angle", &CylinderDragger::angle);
    // xAngle and zAngle are full spans in degrees, of which half is used to either side, so 180
    // reaches 90 degrees each way. point is left out because Awake creates it.
    types.Component<SphereDragger>("Lum.SphereDragger")
        .Base<PanelDragger>()
        .Field("radius", &SphereDragger::radius)
        .Field("xAngle", &SphereDragger::xAngle)
        .Field("zAngle", &SphereDragger::zAngle);
    // OnDragBegin, OnDragUpdate and OnDragEnd are exposed as fields, though their names read like
    // calls; CodeBegin is the only entry here registered as a method.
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
    // The unprefixed types go into the same registry, so a caller needs just this one function;
    // the helper has internal linkage.
    RegisterCameraAndToolTypes(types);
}

}  // namespace Lum
