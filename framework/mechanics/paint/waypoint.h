#pragma once
// Waypoint: one point of an OrvPathMagic path, in the path's local frame: its position, rotation (Euler
// degrees, or facing `lookAt` when that is set), the Bezier control offsets of the curve arriving and
// leaving, the duration of its leg when played, and the event raised when the path enters the segment that
// starts here. A record: authored inside the path's list, `reached` wired like a component's event.
#include "engine/core/authored_event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

struct Waypoint {
    engine::Vector3 position;
    engine::Vector3 rotation;
    engine::Ref<engine::Transform> lookAt;
    engine::Vector3 inTangent{0, 0, -1};
    engine::Vector3 outTangent{0, 0, 1};
    float duration = 1;
    engine::VoidEvent reached;
};
