/*
 * Draws a free waiter's pause and stroll lengths from the World's random generator.
 */
#include "game/floor/waiter_attributes.h"

#include "engine/core/world.h"
#include "game/floor/employee_mgr.h"

namespace {

float Draw(float low, float high) { return engine::World::Current().random().Range(low, high); }

}  // namespace

float WaiterAttributes::RandomFreeWaitTime() const {
    const EmployeeMgr* mgr = EmployeeMgr::Instance();
    // The manager's range is read at each call, so a changed range applies from the next draw.
    return mgr ? Draw(mgr->waiterMinWaitTime, mgr->waiterMaxWaitTime) : Draw(0.5f, 2.5f);
}

float WaiterAttributes::RandomFreeMoveTime() const {
    const EmployeeMgr* mgr = EmployeeMgr::Instance();
    return mgr ? Draw(mgr->waiterMinMoveTime, mgr->waiterMaxMoveTime) : Draw(2, 5);
}
