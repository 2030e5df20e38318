/*
 * Checks the two event hubs, FXEventManager and RoleEditEventManager, and the plain records passed
 * around with tween events. The hubs keep their listeners in class-wide state, so the fixture
 * clears both before and after each test. A listener is added, reached by enumerator and by name,
 * then removed, and the returned bool tells whether a dispatch found anyone.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "framework/core/core_testing.h"
#include "framework/tween/evt_info.h"
#include "framework/tween/fx_event_manager.h"
#include "framework/tween/role_edit_event_manager.h"

namespace {

class EffectHubs : public ::testing::Test {
  protected:
    EffectHubs() { Reset(); }
    ~EffectHubs() override { Reset(); }
    static void Reset() {
        Lum::CoreTesting::ResetHub<FXEventManager>();
        Lum::CoreTesting::ResetHub<RoleEditEventManager>();
    }
};

TEST_F(EffectHubs, DispatchReachesOnlyItsOwnHubUnderTheEnumeratorName) {
    // With no listener registered yet, a dispatch reports false, and its value 1 must not appear
    // in the total below.
    EXPECT_FALSE(FXEventManager::DispatchEvt(FXEventManager::FXEvtEnum::kSpawn, std::any(1)));
    int got = 0;
    Lum::EvtObjCallback onSpawn([&](const std::any& a) { got += std::any_cast<int>(a); });
    EXPECT_TRUE(FXEventManager::AddEvtListener(FXEventManager::FXEvtEnum::kSpawn, onSpawn));
    EXPECT_TRUE(FXEventManager::DispatchEvt(FXEventManager::FXEvtEnum::kSpawn, std::any(2)));
    // The string form reaches the same listener as the enumerator, so the total is 2 + 3 = 5.
    EXPECT_TRUE(FXEventManager::TriggerEvent("kSpawn", std::any(3)));
    EXPECT_EQ(got, 5);
    EXPECT_FALSE(
        RoleEditEventManager::DispatchEvt(RoleEditEventManager::RoleEditEvtEnum::kSpawnFX, std::any(1)));
    EXPECT_EQ(RoleEditEventManager::EvtName(RoleEditEventManager::RoleEditEvtEnum::kShakeScreen),
              "kShakeScreen");
    EXPECT_EQ(RoleEditEventManager::EvtName(RoleEditEventManager::RoleEditEvtEnum::kAtkTime), "kAtkTime");
    EXPECT_TRUE(FXEventManager::RemoveEvtListener(FXEventManager::FXEvtEnum::kSpawn, onSpawn));
    EXPECT_FALSE(FXEventManager::DispatchEvt(FXEventManager::FXEvtEnum::kSpawn, std::any(4)));
}

TEST_F(EffectHubs, RecordsKeepWhatTheyAreGivenAndEnumerationsCountFromZero) {
    // Differing position values (1, 2, 3) make a swapped coordinate visible: pos.z must read 3.
    const EvtInfo info(7, EnumEvtType::kShakeScreen, {1, 2, 3}, {0, 90, 0}, {1, 1, 1}, "fx_01", 0.5f, 0.25f,
                       EnumFXPosType::kTarget, EnumShakeLevel::kLevel3);
    EXPECT_EQ(info.skillId, 7);
    EXPECT_EQ(info.evtType, EnumEvtType::kShakeScreen);
    EXPECT_EQ(info.pos.z, 3.0f);
    EXPECT_EQ(info.fxIndex, "fx_01");
    EXPECT_EQ(info.posType, EnumFXPosType::kTarget);
    EXPECT_EQ(static_cast<int>(info.shakeLv), 3);
    // Fixed numbers pin the enumerator order, so inserting a value in the middle fails here.
    EXPECT_EQ(static_cast<int>(EnumEvtType::kAtkEvt), 4);
    EXPECT_EQ(static_cast<int>(EnumFXPosType::kSelectPos), 3);
    EXPECT_EQ(static_cast<int>(RoleEditEventManager::RoleEditEvtEnum::kAtkTime), 7);
    const EvtInfosStruct infos({info, EvtInfo()});
    EXPECT_EQ(infos.evtInfos.size(), 2u);
    const EvtCrossserArg3 arg(info, nullptr, nullptr);
    EXPECT_EQ(arg.self, nullptr);
    EXPECT_EQ(EvtCrossserArg2(EvtInfo(), nullptr).evtInfo.evtType, EnumEvtType::kTrans);
}

}  // namespace
