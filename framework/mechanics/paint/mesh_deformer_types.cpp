/*
 * Describes the deforming components to the type registry, pairing a name string with each C++
 * type and with a pointer to each listed member. It runs as one straight sequence over the
 * registry passed in and keeps nothing itself. Nested records come just before the component they
 * belong to, and the shared modifier base comes before the two types that name it as their base.
 */
#include "framework/mechanics/paint/mesh_deformer_types.h"

#include "engine/core/type_registry.h"
#include "framework/mechanics/paint/brush_instantiate.h"
#include "framework/mechanics/paint/dynamic_mesh_collider.h"
#include "framework/mechanics/paint/mesh_modifier.h"
#include "framework/mechanics/paint/mesh_modifier_not_recover.h"
#include "framework/mechanics/paint/orv_bender.h"
#include "framework/mechanics/paint/orv_bender_move.h"
#include "framework/mechanics/paint/paper_scroll_control.h"
#include "framework/mechanics/paint/ragdoll_ctrl.h"
#include "framework/mechanics/paint/shapes_morpher.h"
#include "framework/mechanics/paint/tear_control.h"

namespace Lum {

// Each string is independent of the member pointer beside it. Renaming a C++ member without
// changing the pointer stops the build, while the string stays as written, so the two have to be
// kept in step by hand. The members must also be accessible from this free function, including
// those whose names start with an underscore.
void RegisterMeshDeformerTypes(engine::TypeRegistry& types) {
    // The registered name carries the outer class as a prefix, which keeps it distinct from a
    // record of the same short name nested in another class.
    types.Record<PaperScrollControl::ScrollMesh>("PaperScrollControl.ScrollMesh")
        .Field("filter", &PaperScrollControl::ScrollMesh::filter);
    // The spelling scrollMeshs is used in both the string and the member; correcting just one of
    // them would make them differ.
    types.Component<PaperScrollControl>("PaperScrollControl")
        .Field("scrollMeshs", &PaperScrollControl::scrollMeshs)
        .Field("scrollMode", &PaperScrollControl::scrollMode)
        .Field("tearAngle", &PaperScrollControl::tearAngle)
        .Field("scrollShrink", &PaperScrollControl::scrollShrink)
        .Field("radiusCurve", &PaperScrollControl::radiusCurve)
        .Field("meshThickness", &PaperScrollControl::meshThickness)
        .Field("lineCurve", &PaperScrollControl::lineCurve)
        .Field("lineFrom", &PaperScrollControl::lineFrom)
        .Field("lineTo", &PaperScrollControl::lineTo)
        .Field("dirCurve", &PaperScrollControl::dirCurve)
        .Field("progress", &PaperScrollControl::progress);
    // Only filter is listed for this record, so a member added to TearMesh stays unregistered
    // until it gets its own Field call.
    types.Record<TearControl::TearMesh>("TearControl.TearMesh").Field("filter", &TearControl::TearMesh::filter);
    // lineCurve, lineFrom, lineTo and progress are also registered for PaperScrollControl. They
    // are separate members of separate classes, so a change to one registration does not carry
    // over to the other.
    types.Component<TearControl>("TearControl")
        .Field("tearMeshs", &TearControl::tearMeshs)
        .Field("angleCurve", &TearControl::angleCurve)
        .Field("angleFrom", &TearControl::angleFrom)
        .Field("angleTo", &TearControl::angleTo)
        .Field("isReverse", &TearControl::isReverse)
        .Field("lineCurve", &TearControl::lineCurve)
        .Field("lineFrom", &TearControl::lineFrom)
        .Field("lineTo", &TearControl::lineTo)
        .Field("direction", &TearControl::direction)
        .Field("progress", &TearControl::progress);
    // The pp prefix is part of the registered name of ppBendDirection, while its neighbours have
    // none.
    types.Component<OrvBender>("OrvBender")
        .Field("updateEveryFrame", &OrvBender::updateEveryFrame)
        .Field("recalculateNormals", &OrvBender::recalculateNormals)
        .Field("ppBendDirection", &OrvBender::ppBendDirection)
        .Field("bendValue", &OrvBender::bendValue)
        .Field("mirrored", &OrvBender::mirrored);
    // The leading underscores belong to the registered names as well.
    types.Component<OrvBenderMove>("OrvBenderMove")
        .Field("_intervalMax", &OrvBenderMove::_intervalMax)
        .Field("_benderValueMax", &OrvBenderMove::_benderValueMax);
    // Names with and without an underscore, and with either initial case, are mixed here, so each
    // string has to be matched to its member exactly, as with IsNotMouse and isVibrate.
    types.Component<ShapesMorpher>("ShapesMorpher")
        .Field("_interpolatedMeshes", &ShapesMorpher::_interpolatedMeshes)
        .Field("IsNotMouse", &ShapesMorpher::IsNotMouse)
        .Field("finalMesh", &ShapesMorpher::finalMesh)
        .Field("_radius", &ShapesMorpher::_radius)
        .Field("_strength", &ShapesMorpher::_strength)
        .Field("_falloffCurve", &ShapesMorpher::_falloffCurve)
        .Field("_toolRaycastPoint", &ShapesMorpher::_toolRaycastPoint)
        .Field("_toolVerticalDisplacement", &ShapesMorpher::_toolVerticalDisplacement)
        .Field("_horizontalStrength", &ShapesMorpher::_horizontalStrength)
        .Field("_verticalStrength", &ShapesMorpher::_verticalStrength)
        .Field("_distanceToPowerRatio", &ShapesMorpher::_distanceToPowerRatio)
        .Field("_progressToPowerRatio", &ShapesMorpher::_progressToPowerRatio)
        .Field("_autocompletePercentage", &ShapesMorpher::_autocompletePercentage)
        .Field("_autocompleteSpeed", &ShapesMorpher::_autocompleteSpeed)
        .Field("retractionSpeed", &ShapesMorpher::retractionSpeed)
        .Field("needRecalNormal", &ShapesMorpher::needRecalNormal)
        .Field("isVibrate", &ShapesMorpher::isVibrate);
    // These are the settings only; the vertex lists, the filter reference and the Thrd_ values are
    // filled at run time and are not listed. Start reads ppMultithreadingSupported once, so
    // setting it later does not launch a worker by itself, whereas the repair settings are read
    // again in each LateUpdate.
    types.Component<MeshModifierBase>("MeshModifierBase")
        .Field("ppMultithreadingSupported", &MeshModifierBase::ppMultithreadingSupported)
        .Field("ppVerticeDirection", &MeshModifierBase::ppVerticeDirection)
        .Field("ppRadius", &MeshModifierBase::ppRadius)
        .Field("ppRepair", &MeshModifierBase::ppRepair)
        .Field("ppRepairSpeed", &MeshModifierBase::ppRepairSpeed)
        .Field("targets", &MeshModifierBase::targets);
    // Both derived modifiers declare no fields of their own, so naming the base is all they need.
    // A setting added to either class would need its own Field call here.
    types.Component<MeshModifier>("MeshModifier").Base<MeshModifierBase>();
    types.Component<MeshModifierNotRecover>("MeshModifierNotRecover").Base<MeshModifierBase>();
    types.Component<DynamicMeshCollider>("DynamicMeshCollider")
        .Field("smr", &DynamicMeshCollider::smr)
        .Field("meshCollider", &DynamicMeshCollider::meshCollider)
        .Field("refreshRate", &DynamicMeshCollider::refreshRate)
        .Field("isManually", &DynamicMeshCollider::isManually);
    // Registered by name alone, with no fields listed.
    types.Component<RagdollCtrl>("RagdollCtrl");
    // Each entry pairs a prefab with its weight, and both must be registered for the pair to be
    // complete.
    types.Record<BrushInstantiate::BrushPrefab>("BrushInstantiate.BrushPrefab")
        .Field("prefab", &BrushInstantiate::BrushPrefab::prefab)
        .Field("weight", &BrushInstantiate::BrushPrefab::weight);
    // OnInstantiate is registered beside the plain settings, through the same kind of member
    // pointer.
    types.Component<BrushInstantiate>("BrushInstantiate")
        .Field("_root", &BrushInstantiate::_root)
        .Field("_radius", &BrushInstantiate::_radius)
        .Field("_space", &BrushInstantiate::_space)
        .Field("_interval", &BrushInstantiate::_interval)
        .Field("_connect", &BrushInstantiate::_connect)
        .Field("_eachCount", &BrushInstantiate::_eachCount)
        .Field("_maxCount", &BrushInstantiate::_maxCount)
        .Field("_xAngle", &BrushInstantiate::_xAngle)
        .Field("_yAngle", &BrushInstantiate::_yAngle)
        .Field("_zAngle", &BrushInstantiate::_zAngle)
        .Field("_prefabs", &BrushInstantiate::_prefabs)
        .Field("OnInstantiate", &BrushInstantiate::OnInstantiate);
}

}  // namespace Lum
