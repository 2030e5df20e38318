#pragma once
// Resets of the class-wide state of the framework core, for tests only: every test starts clean.
// Not part of the normal interface; production code never includes this header.
//
//   Lum::CoreTesting::ResetAll();                      // hubs of the three framework hubs, timers, loop, ...
//   Lum::CoreTesting::ResetSingleton<TipManager>();
#include <cstdint>
#include <string>

#include "framework/core/base_evt_manager.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/core/main_ctx_evt_manager.h"
#include "framework/core/singleton.h"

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

    // A plain singleton: the instance is deleted, the next Instance() makes a new one.
    template <class T>
    static void ResetSingleton() {
        delete Singleton<T>::m_s_instance;
        Singleton<T>::m_s_instance = nullptr;
    }
    // A component singleton (T derives from one of the four bases): field and count cleared.
    template <class T>
    static void ResetSingletonComponent() {
        T::SingletonBase::s_instance = nullptr;
        T::SingletonBase::instance_count = 0;
    }
    template <class T>
    static std::int32_t InstanceCount() {
        return T::SingletonBase::instance_count;
    }

    static void ResetSingletonGameObject();
    static void ResetOrvTimer();
    static void ResetRunloop();
    static void ResetLog();
    static std::string LogFilePath();
    static bool LogSwitch(bool warn);
    static void ResetPathHelper();
    static void ResetFileHelper();
    // Closes the configuration database and drops the service handed out after a successful open.
    static void ResetConfigDatabase();

    // Everything above that is class-wide and not per type: the three framework hubs, the singleton host,
    // timers, run loop, log file, path service and file settings.
    static void ResetAll();
};

}  // namespace Lum
