#pragma once
// TimeData: the run's begin and over times (UTC, from the engine's clock), from the framework's start-up
// to the first bar view. It stands on the player record's base but reads and writes no key.
//
//   TimeData::Instance().RecordBeginTime();
//   ...; TimeData::Instance().RecordOverTime();
//   double seconds = TimeData::Instance().GetIntervalTime();
#include <optional>

#include "engine/core/clock.h"
#include "game/app/base_game_data.h"

class TimeData : public BaseGameData {
  public:
    static TimeData& Instance();
    // Back to no times recorded. Test fixtures only.
    static void ResetForTests();

    // Keeps no keys.
    void Init() override {}

    void RecordBeginTime();
    void RecordOverTime();
    // Seconds from the begin time to the over time; 0 until both are recorded.
    double GetIntervalTime() const;

    const std::optional<engine::UtcTime>& beginTime() const { return m_beginTime; }
    const std::optional<engine::UtcTime>& overTime() const { return m_overTime; }

  private:
    std::optional<engine::UtcTime> m_beginTime;
    std::optional<engine::UtcTime> m_overTime;
};
