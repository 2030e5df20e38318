#pragma once
// The main-context hub: framework-internal signals without argument ("pauseSound", "resumeSound", ...).
//
//   Lum::MainCtxEvtManager::AddEvtListener("pauseSound", Lum::EvtCallback(&mgr, &SoundMgr::Pause));
//   Lum::MainCtxEvtManager::PubEvt("pauseSound");
#include "framework/core/base_evt_manager.h"

namespace Lum {

class MainCtxEvtManager : public BaseEvtManager<MainCtxEvtManager> {
  public:
    static bool AddEvtListener(std::string_view evtId, const EvtCallback& callback) {
        return AddEventCallback(evtId, callback);
    }
    static bool RemoveEvtListener(std::string_view evtId, const EvtCallback& callback) {
        return RemoveEvent(evtId, callback);
    }
    static bool PubEvt(std::string_view evtId) { return TriggerEvent(evtId); }
};

}  // namespace Lum
