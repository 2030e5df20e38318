#pragma once
// WaiterInfo: one hireable waiter of the economy configuration; Index is assigned by
// IdleConfiguration::Init.
#include <cstdint>
#include <string>

class WaiterInfo {
  public:
    std::string _resPath;
    std::int32_t _employePrice = 100;
    std::int32_t Index = 0;

    const std::string& ResPath() const { return _resPath; }
    std::int32_t EmployPrice() const { return _employePrice; }
};
