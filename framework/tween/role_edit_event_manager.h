#pragma once
// RoleEditEventManager: the dormant event hub for role editing, on its own tables. An event id is its
// enumerator's name ("RoleEditEvtEnum" values: "kNone", "kSpawnFX", "kDestroyFX", "kStartTrans", "kEndTrans",
// "kShakeScreen", "kStopFrame", "kAtkTime"); nothing in the game dispatches here yet.
//
//   RoleEditEventManager::AddEvtListener(RoleEditEventManager::RoleEditEvtEnum::kSpawnFX, callback);
#include <any>
#include <array>
#include <cstdint>
#include <string_view>

#include "framework/core/base_evt_manager.h"

class RoleEditEventManager : public Lum::BaseEvtManager<RoleEditEventManager> {
  public:
    enum class RoleEditEvtEnum : std::int32_t {
        kNone = 0,
        kSpawnFX,
        kDestroyFX,
        kStartTrans,
        kEndTrans,
        kShakeScreen,
        kStopFrame,
        kAtkTime
    };

    // The enumerator's name; "" for a value outside the enumeration.
    static std::string_view EvtName(RoleEditEvtEnum evtId) {
        static constexpr std::array<std::string_view, 8> kNames = {"kNone",       "kSpawnFX",  "kDestroyFX",
                                                                   "kStartTrans", "kEndTrans", "kShakeScreen",
                                                                   "kStopFrame",  "kAtkTime"};
        const auto index = static_cast<std::size_t>(evtId);
        return index < kNames.size() ? kNames[index] : std::string_view();
    }
    static bool AddEvtListener(RoleEditEvtEnum evtId, const Lum::EvtObjCallback& callback) {
        return AddEventCallback(EvtName(evtId), callback);
    }
    static bool RemoveEvtListener(RoleEditEvtEnum evtId, const Lum::EvtObjCallback& callback) {
        return RemoveEvent(EvtName(evtId), callback);
    }
    static bool DispatchEvt(RoleEditEvtEnum evtId, const std::any& args) {
        return TriggerEvent(EvtName(evtId), args);
    }
};
