#include "framework/core/device_info.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/network.h"

namespace {

class DeviceInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Network::Reset();
        engine::Device::Reset();
    }
    void TearDown() override {
        engine::Network::Reset();
        engine::Device::Reset();
    }
};

TEST_F(DeviceInfoTest, Reachability) {
    struct Case {
        engine::NetworkReachability reachability;
        bool available;
        bool wifi;
    };
    for (const Case& c : {Case{engine::NetworkReachability::NotReachable, false, false},
                          Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
                          Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, true, true}}) {
        engine::Network::SetReachability(c.reachability);
        EXPECT_EQ(DeviceInfo::NetAvailable(), c.available);
        EXPECT_EQ(DeviceInfo::IsWifi(), c.wifi);
    }
}

TEST_F(DeviceInfoTest, DeviceFacts) {
    engine::Device::SetLanguage(engine::SystemLanguage::Chinese);
    engine::Device::SetUniqueId("0123456789abcdef0123456789abcdef");
    engine::Device::SetModel("Test Phone");
    engine::Device::SetOsText("Linux 6.1");
    EXPECT_EQ(DeviceInfo::GetSystemLanguage(), "Chinese");
    EXPECT_EQ(DeviceInfo::UUID(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DeviceInfo::DeviceModel(), "Test Phone");
    EXPECT_EQ(DeviceInfo::SystemVersion(), "Linux 6.1");
    EXPECT_EQ(DeviceInfo::DeviceType(), "Android");
}

}  // namespace
