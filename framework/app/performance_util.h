#pragma once
// PerformanceUtil: rates the device from its graphics vendor, processor count and memory, once per run.
//
//   if (PerformanceUtil::GetDevicePerformanceLevel() == DevicePerformanceLevel::kLow) UseLowEffects();
#include "framework/app/device_performance_level.h"

class PerformanceUtil {
  public:
    PerformanceUtil() = delete;

    // The cached level; computed on the first call.
    static DevicePerformanceLevel GetDevicePerformanceLevel();
    // The rating from the device facts now, without the cache.
    static DevicePerformanceLevel CalDevicePerformanceLevel();
    // Back to not rated. Test fixtures only.
    static void ResetForTests() { m_s_curr_lv = DevicePerformanceLevel::kNone; }

  private:
    static inline DevicePerformanceLevel m_s_curr_lv = DevicePerformanceLevel::kNone;
};
