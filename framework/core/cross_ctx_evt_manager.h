#pragma once
// The cross-context hub: between the framework, the UI and the game, and for network peers (each received
// message is published under its decimal message id).
//
//   Lum::CrossCtxEvtManager::AddEvtListener("moneyChangeNotify", callback);
//   Lum::CrossCtxEvtManager::PubEvt("moneyChangeNotify", std::any(amount));
//   Lum::CrossCtxEvtManager::PubNoArgEvt("applicationQuit");
#include "framework/core/base_evt_manager.h"

namespace Lum {

class CrossCtxEvtManager : public BaseEvtManager<CrossCtxEvtManager> {
  public:
    static bool AddNoArgEvtListener(std::string_view evtId, const EvtCallback& callback) {
        return AddEventCallback(evtId, callback);
    }
    static bool RemoveNoArgEvtListener(std::string_view evtId, const EvtCallback& callback) {
        return RemoveEvent(evtId, callback);
    }
    static bool PubNoArgEvt(std::string_view evtId) { return TriggerEvent(evtId); }

    // Always true: the two callback kinds live in separate tables, so no kind can be refused.
    static bool AddEvtListener(std::string_view evtId, const EvtObjCallback& callback) {
        return AddEventCallback(evtId, callback);
    }
    static bool RemoveEvtListener(std::string_view evtId, const EvtObjCallback& callback) {
        return RemoveEvent(evtId, callback);
    }
    static bool PubEvt(std::string_view evtId, const std::any& ctx) { return TriggerEvent(evtId, ctx); }
};

}  // namespace Lum
