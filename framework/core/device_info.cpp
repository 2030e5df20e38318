#include "framework/core/device_info.h"

#include "engine/platform/device.h"
#include "engine/platform/network.h"

bool DeviceInfo::NetAvailable() {
    return engine::Network::reachability() != engine::NetworkReachability::NotReachable;
}

bool DeviceInfo::IsWifi() {
    return engine::Network::reachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string DeviceInfo::GetSystemLanguage() {
    return std::string(engine::Device::languageName());
}
std::string DeviceInfo::UUID() {
    return engine::Device::uniqueId();
}
std::string DeviceInfo::DeviceModel() {
    return engine::Device::model();
}
std::string DeviceInfo::SystemVersion() {
    return engine::Device::osText();
}
