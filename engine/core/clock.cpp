/*
 * Implements the manually advanced and the system clock, and converts between UTC instants and
 * calendar fields. Both clocks share MonotonicMs, which derives from their own MonotonicSeconds.
 * LocalFields shifts the instant by the clock's offset before splitting it.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <ctime>

namespace engine {

std::uint32_t Clock::MonotonicMs() const {
    const double ms = std::floor(MonotonicSeconds() * 1000.0);
    // Written as a negation so that NaN gives 0 too, like negative values.
    if (!(ms >= 0)) return 0;
    // Wraps: the count is taken modulo 2^32, never converted out of range.
    return static_cast<std::uint32_t>(std::fmod(ms, 4294967296.0));
}

ManualClock::ManualClock() : utc_(FromUtcFields({2024, 1, 1, 0, 0, 0, 0, 1})) {}

void ManualClock::Advance(double seconds) {
    // Zero, negative, NaN and infinite steps are ignored, so Advance never moves time back.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    monotonic_ += seconds;
    utcRemainder_ += seconds * 1000.0;
    // Only whole milliseconds reach utc_. Two steps of 1/60 s add 16 ms, leaving about 0.67, then
    // 17 ms, leaving about 0.33.
    const double whole = std::floor(utcRemainder_);
    utc_ += std::chrono::milliseconds(static_cast<std::int64_t>(whole));
    utcRemainder_ -= whole;
}

UtcTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

int SystemClock::LocalOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC.
    return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

CalendarFields ToFields(UtcTime time, int offsetMinutes) {
    using namespace std::chrono;
    const auto shifted = time + minutes(offsetMinutes);
    // floor, not truncation, keeps inDay non-negative before 1970: -1 ms becomes 1969-12-31
    // 23:59:59.999.
    const auto day = floor<days>(shifted);
    const year_month_day ymd(day);
    const auto inDay = shifted - day;
    const auto ms = inDay.count();
    CalendarFields f;
    f.year = static_cast<int>(ymd.year());
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    f.hour = static_cast<int>(ms / 3600000);
    f.minute = static_cast<int>(ms / 60000 % 60);
    f.second = static_cast<int>(ms / 1000 % 60);
    f.millisecond = static_cast<int>(ms % 1000);
    f.weekday = static_cast<int>(weekday(day).c_encoding());
    return f;
}

UtcTime FromUtcFields(const CalendarFields& f) {
    using namespace std::chrono;
    // A day past the month's end runs on into the next month: 31 February 2023 becomes 3 March.
    // Hours and smaller fields are added as durations, so hour 24 is the next midnight.
    const sys_days day = year_month_day(year(f.year), month(static_cast<unsigned>(f.month)),
                                        std::chrono::day(static_cast<unsigned>(f.day)));
    return time_point_cast<milliseconds>(day) + hours(f.hour) + minutes(f.minute) + seconds(f.second) +
           milliseconds(f.millisecond);
}

CalendarFields UtcFields(const Clock& clock) {
    return ToFields(clock.UtcNow(), 0);
}
CalendarFields LocalFields(const Clock& clock) {
    return ToFields(clock.UtcNow(), clock.LocalOffset());
}

}  // namespace engine
