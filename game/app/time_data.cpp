/*
 * Records two clock readings in one lazily made instance and gives the seconds between them.
 */
#include "game/app/time_data.h"

#include <chrono>
#include <memory>

#include "engine/core/world.h"

namespace {

engine::UtcTime Now() {
    return engine::World::Current().clock().UtcNow();
}

std::unique_ptr<TimeData>& Slot() {
    static std::unique_ptr<TimeData> instance;
    return instance;
}

}  // namespace

TimeData& TimeData::Instance() {
    if (!Slot()) {
        // The slot is filled before Init() runs, and ResetForTests empties it so that the next
        // Instance() starts over.
        Slot() = std::make_unique<TimeData>();
        Slot()->Init();
    }
    return *Slot();
}

void TimeData::ResetForTests() {
    Slot().reset();
}

void TimeData::RecordBeginTime() {
    m_beginTime = Now();
}

void TimeData::RecordOverTime() {
    m_overTime = Now();
}

double TimeData::GetIntervalTime() const {
    if (!m_beginTime || !m_overTime) return 0.0;
    // Recording again replaces a time, so the interval follows the latest pair and is negative if
    // the over time is the earlier one.
    return std::chrono::duration<double>(*m_overTime - *m_beginTime).count();
}
