/*
 * Rates the device by fixed thresholds and caches the result in a static, where kNone means not
 * rated yet.
 */
#include "framework/app/performance_util.h"

#include "engine/platform/device.h"

namespace {

constexpr int kIntelVendorId = 32902;

}  // namespace

const char* ToString(DevicePerformanceLevel level) {
    switch (level) {
        case DevicePerformanceLevel::kLow:
            return "kLow";
        case DevicePerformanceLevel::kMid:
            return "kMid";
        case DevicePerformanceLevel::kHigh:
            return "kHigh";
        case DevicePerformanceLevel::kNone:
            break;
    }
    // Values outside the enum end here too.
    return "kNone";
}

DevicePerformanceLevel PerformanceUtil::GetDevicePerformanceLevel() {
    if (m_s_curr_lv == DevicePerformanceLevel::kNone) m_s_curr_lv = CalDevicePerformanceLevel();
    return m_s_curr_lv;
}

DevicePerformanceLevel PerformanceUtil::CalDevicePerformanceLevel() {
    // Tested before memory and outranks it: four processors with 8000 of memory still rate kLow.
    if (engine::Device::graphicsDeviceVendorId() == kIntelVendorId || engine::Device::processorCount() < 5)
        return DevicePerformanceLevel::kLow;
    const int memory = engine::Device::systemMemorySize();
    if (memory > 5999) return DevicePerformanceLevel::kHigh;
    if (memory < 4000) return DevicePerformanceLevel::kLow;
    // Reached for 4000 to 5999 inclusive; 3999 is kLow and 6000 is kHigh.
    return DevicePerformanceLevel::kMid;
}
