#pragma once
// The state-entry log every floor state's Enter writes first: one PIM line "<object> Enter <state> State",
// while IdleMgr.isShowStateLog is on (also when there is no IdleMgr: the switch's default is on).
//
//   void Enter() override { LogStateEnter(*entity, EWaiterState::Free); ... }   // "Waiter Enter Free State"
#include <string_view>

#include "engine/core/component.h"
#include "game/floor/floor_enums.h"

void LogStateEnter(const engine::Component& actor, std::string_view stateName);

template <class E>
void LogStateEnter(const engine::Component& actor, E state) {
    LogStateEnter(actor, std::string_view(ToString(state)));
}
