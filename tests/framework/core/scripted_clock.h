#pragma once
// A real-time clock for tests: each read of the monotonic clock takes the next scripted value, and the last
// value repeats, so a test decides how long a timed operation "takes".
#include <algorithm>
#include <vector>

#include "engine/core/clock.h"

namespace sqltest {

// A real-time clock that reads as scripted: each read of the monotonic clock takes the next value, and
// the last value repeats.
class ScriptedClock final : public engine::Clock {
  public:
    explicit ScriptedClock(std::vector<double> values) : values_(std::move(values)) {}
    engine::UtcTime UtcNow() const override { return engine::UtcTime(); }
    int LocalOffset() const override { return 0; }
    double MonotonicSeconds() const override {
        if (values_.empty()) return 0;
        const double value = values_[std::min(next_, values_.size() - 1)];
        ++next_;
        return value;
    }
    void Script(std::vector<double> values) {
        values_ = std::move(values);
        next_ = 0;
    }

  private:
    std::vector<double> values_;
    mutable std::size_t next_ = 0;
};

}  // namespace sqltest
