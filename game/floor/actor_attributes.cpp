/*
 * Tests each axis alone, so (0.08, 0.08) is not movement although its length is about 0.113.
 */
#include "game/floor/actor_attributes.h"

#include <cmath>

bool ActorAttributes::IfInputMoving() const {
    return std::fabs(static_cast<double>(moveInput.x)) > 0.1 || std::fabs(static_cast<double>(moveInput.y)) > 0.1;
}
