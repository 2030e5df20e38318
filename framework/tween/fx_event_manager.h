#pragma once
// FXEventManager: the dormant event hub for visual effects, on its own tables. An event id is its
// enumerator's name ("FXEvtEnum" values: "kNone", "kSpawn", "kDestroy"); nothing in the game dispatches here
// yet.
//
//   FXEventManager::AddEvtListener(FXEventManager::FXEvtEnum::kSpawn, callback);
#include <any>
#include <array>
#include <cstdint>
#include <string_view>

#include "framework/core/base_evt_manager.h"

class FXEventManager : public Lum::BaseEvtManager<FXEventManager> {
  public:
    enum class FXEvtEnum : std::int32_t { kNone = 0, kSpawn, kDestroy };

    // The enumerator's name; "" for a value outside the enumeration.
    static std::string_view EvtName(FXEvtEnum evtId) {
        static constexpr std::array<std::string_view, 3> kNames = {"kNone", "kSpawn", "kDestroy"};
        const auto index = static_cast<std::size_t>(evtId);
        return index < kNames.size() ? kNames[index] : std::string_view();
    }
    static bool AddEvtListener(FXEvtEnum evtId, const Lum::EvtObjCallback& callback) {
        return AddEventCallback(EvtName(evtId), callback);
    }
    static bool RemoveEvtListener(FXEvtEnum evtId, const Lum::EvtObjCallback& callback) {
        return RemoveEvent(EvtName(evtId), callback);
    }
    static bool DispatchEvt(FXEvtEnum evtId, const std::any& args) {
        return TriggerEvent(EvtName(evtId), args);
    }
};
