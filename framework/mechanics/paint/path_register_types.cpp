#include "framework/mechanics/paint/path_register_types.h"

#include "engine/core/type_registry.h"
#include "framework/mechanics/paint/orv_path_magic.h"
#include "framework/mechanics/paint/waypoint.h"

namespace Lum {

void RegisterPathTypes(engine::TypeRegistry& types) {
    types.Record<Waypoint>("Waypoint")
        .Field("position", &Waypoint::position)
        .Field("rotation", &Waypoint::rotation)
        .Field("lookAt", &Waypoint::lookAt)
        .Field("inTangent", &Waypoint::inTangent)
        .Field("outTangent", &Waypoint::outTangent)
        .Field("duration", &Waypoint::duration)
        .Field("reached", &Waypoint::reached);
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
}

}  // namespace Lum
