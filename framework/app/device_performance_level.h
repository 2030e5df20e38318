#pragma once
// DevicePerformanceLevel: the device's rating, computed once per run.
enum class DevicePerformanceLevel { kNone = 0, kLow = 1, kMid = 2, kHigh = 3 };

const char* ToString(DevicePerformanceLevel level);
