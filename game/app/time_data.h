#pragma once
// TimeData: the run's begin and over times (UTC, from the engine's clock). Stands alone until the player
// record carries it.
//
//   TimeData::Instance().RecordBeginTime();
//   ...; TimeData::Instance().RecordOverTime();
//   double seconds = TimeData::Instance().GetIntervalTime();
#include <optional>

#include "engine/core/clock.h"

class TimeData {
  public:
    static TimeData& Instance();
    // Back to no times recorded. Test fixtures only.
    static void ResetForTests();

    void RecordBeginTime();
    void RecordOverTime();
    // Seconds from the begin time to the over time; 0 until both are recorded.
    double GetIntervalTime() const;

    const std::optional<engine::UtcTime>& beginTime() const { return beginTime_; }
    const std::optional<engine::UtcTime>& overTime() const { return overTime_; }

  private:
    std::optional<engine::UtcTime> beginTime_;
    std::optional<engine::UtcTime> overTime_;
};
