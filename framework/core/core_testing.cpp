#include "framework/core/core_testing.h"

#include "framework/core/data_sqlite.h"
#include "framework/core/orv_time_utility.h"
#include "framework/core/orv_timer.h"
#include "framework/core/runloop.h"
#include "framework/core/singleton_game_object.h"
#include "framework/core/sqlite_helper.h"

namespace Lum {

void CoreTesting::ResetSingletonGameObject() {
    SingletonGameObject::s_SingletonObject = nullptr;
}

void CoreTesting::ResetOrvTimer() {
    OrvTimer::m_MainObject = nullptr;
    OrvTimer::m_Active.clear();
    OrvTimer::m_Pool.clear();
    OrvTimer::m_NewEvent.reset();
    OrvTimer::m_EventCount = 0;
    OrvTimer::m_EventBatch = 0;
    OrvTimer::m_EventIterator = 0;
    OrvTimer::MaxEventsPerFrame = 500;
    OrvTimeUtility::ignoreTimeScale = false;
}

void CoreTesting::ResetRunloop() {
    Runloop::Storage& s = Runloop::Store();
    std::lock_guard lock(s.m_lock);
    s.m_queue.clear();
    s.m_recycleDict.clear();
    Runloop::s_instance = nullptr;
    Runloop::s_isDestroy.store(false);
}

void CoreTesting::ResetConfigDatabase() {
    DataSqlite::Close();
    SqliteHelper::SetService(nullptr);
}

void CoreTesting::ResetAll() {
    ResetHub<CrossCtxEvtManager>();
    ResetHub<MainCtxEvtManager>();
    ResetHub<GameCtxEvtManager>();
    ResetSingletonGameObject();
    ResetOrvTimer();
    ResetRunloop();
    ResetLog();
    ResetPathHelper();
    ResetFileHelper();
}

}  // namespace Lum
