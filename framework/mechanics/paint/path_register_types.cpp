/*
 * Binds the path types' members to string names in the type registry, so that they can be reached
 * by name. The member pointers are checked by the compiler, but the strings are not: renaming a
 * C++ member breaks the build here, while a mistyped string still compiles.
 */
#include "framework/mechanics/paint/path_register_types.h"

#include "engine/core/type_registry.h"
#include "framework/mechanics/paint/advance_paths_creator.h"
#include "framework/mechanics/paint/orv_path_magic.h"
#include "framework/mechanics/paint/orv_path_wrapper.h"
#include "framework/mechanics/paint/waypoint.h"

namespace Lum {

void RegisterPathTypes(engine::TypeRegistry& types) {
    // Waypoint is plain data and goes in as a Record without methods; the other three types are
    // Components.
    types.Record<Waypoint>("Waypoint")
        .Field("position", &Waypoint::position)
        .Field("rotation", &Waypoint::rotation)
        .Field("lookAt", &Waypoint::lookAt)
        .Field("inTangent", &Waypoint::inTangent)
        .Field("outTangent", &Waypoint::outTangent)
        .Field("duration", &Waypoint::duration)
        .Field("reached", &Waypoint::reached);
    // Besides the authored settings, currentPos and waypointChanged are reachable by name, as are
    // the five playback controls.
    types.Component<OrvPathMagic>("OrvPathMagic")
        .Field("waypoints", &OrvPathMagic::waypoints)
        .Field("target", &OrvPathMagic::target)
        .Field("globalLookAt", &OrvPathMagic::globalLookAt)
        .Field("loop", &OrvPathMagic::loop)
        .Field("autoStart", &OrvPathMagic::autoStart)
        .Field("velocityBias", &OrvPathMagic::velocityBias)
        .Field("currentPos", &OrvPathMagic::currentPos)
        .Field("waypointChanged", &OrvPathMagic::waypointChanged)
        .Method("Play", &OrvPathMagic::Play)
        .Method("Stop", &OrvPathMagic::Stop)
        .Method("Pause", &OrvPathMagic::Pause)
        .Method("Resume", &OrvPathMagic::Resume)
        .Method("Rewind", &OrvPathMagic::Rewind);
    // Only the settings are listed. The mesh, renderer, filter and path references and updateFlag
    // stay out, so a new setting needs its own line here to be reachable by name. ManualUpdate is
    // the one method exposed, because the Calc steps and PivotAdjust work on the samples of a
    // rebuild in progress and are no entry points of their own.
    types.Component<OrvPathWrapper>("OrvPathWrapper")
        .Field("isRectangle", &OrvPathWrapper::isRectangle)
        .Field("cap", &OrvPathWrapper::cap)
        .Field("flip", &OrvPathWrapper::flip)
        .Field("sides", &OrvPathWrapper::sides)
        .Field("rectSize", &OrvPathWrapper::rectSize)
        .Field("tubeRadius", &OrvPathWrapper::tubeRadius)
        .Field("centerPivot", &OrvPathWrapper::centerPivot)
        .Field("smooth", &OrvPathWrapper::smooth)
        .Field("cornerCorrection", &OrvPathWrapper::cornerCorrection)
        .Field("rotate", &OrvPathWrapper::rotate)
        .Field("twist", &OrvPathWrapper::twist)
        .Field("radiusAdCurve", &OrvPathWrapper::radiusAdCurve)
        .Field("curveMultiply", &OrvPathWrapper::curveMultiply)
        .Field("onlyDisplaceTopVertex", &OrvPathWrapper::onlyDisplaceTopVertex)
        .Field("mat", &OrvPathWrapper::mat)
        .Field("UVmethod", &OrvPathWrapper::UVmethod)
        .Field("UVTile", &OrvPathWrapper::UVTile)
        .Field("UVOffset", &OrvPathWrapper::UVOffset)
        .Field("CapUVTile", &OrvPathWrapper::CapUVTile)
        .Method("ManualUpdate", &OrvPathWrapper::ManualUpdate);
    // CreatePaths takes its inputs from the component, so the three fields are listed beside it.
    types.Component<AdvancePathsCreator>("AdvancePathsCreator")
        .Field("splineType", &AdvancePathsCreator::splineType)
        .Field("sprite", &AdvancePathsCreator::sprite)
        .Field("polygonCollider2D", &AdvancePathsCreator::polygonCollider2D)
        .Method("CreatePaths", &AdvancePathsCreator::CreatePaths);
}

}  // namespace Lum
