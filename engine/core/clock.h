#pragma once
// engine::Clock: the only way the engine reads time. The World's default is a ManualClock, advanced by
// every Step's unscaled dt (and by tests); SystemClock reads the machine's clocks and zone (the runner's
// real-time mode). Calendar fields come from either, in UTC or local time.
//
//   auto clock = std::make_unique<engine::ManualClock>();
//   clock->SetUtcNow(engine::FromUtcFields({2024, 3, 1, 12, 0, 0, 0}));
//   engine::CalendarFields now = engine::LocalFields(*clock);   // applies LocalOffset()
#include <chrono>
#include <cstdint>

namespace engine {

using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

class Clock {
  public:
    virtual ~Clock() = default;
    // Wall-clock time, millisecond precision.
    virtual UtcTime UtcNow() const = 0;
    // Minutes to add to UTC for local time.
    virtual int LocalOffset() const = 0;
    virtual double MonotonicSeconds() const = 0;
    // Milliseconds of the monotonic clock, wrapping at 2^32.
    virtual std::uint32_t MonotonicMs() const;
    // Called by World::Step with the frame's unscaled dt; a clock that follows the driver advances.
    virtual void OnFrame(double unscaledDt) { (void)unscaledDt; }
};

class ManualClock final : public Clock {
  public:
    // Starts at 2024-01-01 00:00:00 UTC, offset 0, monotonic 0, following the driver.
    ManualClock();
    UtcTime UtcNow() const override { return utc_; }
    int LocalOffset() const override { return offsetMinutes_; }
    double MonotonicSeconds() const override { return monotonic_; }
    void OnFrame(double unscaledDt) override {
        if (followsDriver_) Advance(unscaledDt);
    }

    void SetUtcNow(UtcTime now) {
        utc_ = now;
        utcRemainder_ = 0;
    }
    void SetLocalOffset(int minutes) { offsetMinutes_ = minutes; }
    void SetMonotonicSeconds(double seconds) { monotonic_ = seconds; }
    // Moves both the wall clock and the monotonic clock forward.
    void Advance(double seconds);
    void SetFollowsDriver(bool follows) { followsDriver_ = follows; }
    bool followsDriver() const { return followsDriver_; }

  private:
    UtcTime utc_;
    double utcRemainder_ = 0;  // sub-millisecond part of advances, so small steps add up
    double monotonic_ = 0;
    int offsetMinutes_ = 0;
    bool followsDriver_ = true;
};

class SystemClock final : public Clock {
  public:
    UtcTime UtcNow() const override;
    int LocalOffset() const override;
    double MonotonicSeconds() const override;
};

struct CalendarFields {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;  // 0 = Sunday
    bool operator==(const CalendarFields&) const = default;
};

CalendarFields ToFields(UtcTime time, int offsetMinutes = 0);
// The UTC instant of UTC fields (weekday ignored).
UtcTime FromUtcFields(const CalendarFields& fields);
CalendarFields UtcFields(const Clock& clock);
CalendarFields LocalFields(const Clock& clock);

}  // namespace engine
