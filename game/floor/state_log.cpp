/*
 * Builds the log line from the object's and the state's names, after the switch is checked, so a
 * silenced log builds no string.
 */
#include "game/floor/state_log.h"

#include <string>

#include "framework/core/log.h"
#include "game/idle/idle_mgr.h"

void LogStateEnter(const engine::Component& actor, std::string_view stateName) {
    const IdleMgr* idle = IdleMgr::Instance();
    if (idle && !idle->isShowStateLog) return;
    std::string line = actor.name();
    line += " Enter ";
    line += stateName;
    line += " State";
    Log::PIM(line);
}
