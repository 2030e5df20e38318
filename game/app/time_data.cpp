#include "game/app/time_data.h"

#include <chrono>

#include "engine/core/world.h"

namespace {

engine::UtcTime Now() {
    return engine::World::Current().clock().UtcNow();
}

}  // namespace

TimeData& TimeData::Instance() {
    static TimeData instance;
    return instance;
}

void TimeData::ResetForTests() {
    Instance() = TimeData{};
}

void TimeData::RecordBeginTime() {
    beginTime_ = Now();
}

void TimeData::RecordOverTime() {
    overTime_ = Now();
}

double TimeData::GetIntervalTime() const {
    if (!beginTime_ || !overTime_) return 0.0;
    return std::chrono::duration<double>(*overTime_ - *beginTime_).count();
}
