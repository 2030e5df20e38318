#pragma once
// Resets of the class-wide state of the framework core, for tests only: every test starts clean.
// Not part of the normal interface; production code never includes this header.
//
//   Lum::CoreTesting::ResetHub<Lum::CrossCtxEvtManager>();
#include "framework/core/base_evt_manager.h"

namespace Lum {

struct CoreTesting {
    template <class Hub>
    static void ResetHub() {
        BaseEvtManager<Hub>::EventList().clear();
        BaseEvtManager<Hub>::ObjEventList().clear();
    }
    template <class Hub>
    static std::size_t HubEntryCount(bool withArgument) {
        return withArgument ? BaseEvtManager<Hub>::ObjEventList().size()
                            : BaseEvtManager<Hub>::EventList().size();
    }
};

}  // namespace Lum
