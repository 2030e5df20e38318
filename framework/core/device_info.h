#pragma once
// DeviceInfo: the device and network facts the analytics records send.
//
//   if (DeviceInfo::NetAvailable() && DeviceInfo::IsWifi()) StartDownload();
#include <string>

class DeviceInfo {
  public:
    DeviceInfo() = delete;

    // The internet is reachable in any way.
    static bool NetAvailable();
    // Reachable through a local-area network, not the carrier's data network.
    static bool IsWifi();
    // The system language as the engine's language enumeration names it ("English", "Chinese", ...).
    static std::string GetSystemLanguage();
    static std::string UUID();
    static std::string DeviceModel();
    static std::string SystemVersion();
    // "Android" on every platform.
    static std::string DeviceType() { return "Android"; }
};
