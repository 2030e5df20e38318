#pragma once
// The game-context hub: game-play notifications ("TryAgain", "currencyChangeNotify", ...).
//
//   GameCtxEvtManager::AddEvtListener("TryAgain", Lum::EvtObjCallback(&view, &View::OnTryAgain));
//   GameCtxEvtManager::PubEvt("TryAgain", std::any(level));
//   GameCtxEvtManager::DispatchEvt("TryAgain");   // the no-argument table, a separate event
#include "framework/core/base_evt_manager.h"

class GameCtxEvtManager : public Lum::BaseEvtManager<GameCtxEvtManager> {
  public:
    static bool AddEvtListener(std::string_view evtId, const Lum::EvtCallback& cb) {
        return AddEventCallback(evtId, cb);
    }
    static bool RemoveEvtListener(std::string_view evtId, const Lum::EvtCallback& cb) {
        return RemoveEvent(evtId, cb);
    }
    static bool DispatchEvt(std::string_view evtId) { return TriggerEvent(evtId); }

    static bool AddEvtListener(std::string_view evtId, const Lum::EvtObjCallback& callback) {
        return AddEventCallback(evtId, callback);
    }
    static bool RemoveEvtListener(std::string_view evtId, const Lum::EvtObjCallback& callback) {
        return RemoveEvent(evtId, callback);
    }
    static bool PubEvt(std::string_view evtId, const std::any& ctx) { return TriggerEvent(evtId, ctx); }
};
