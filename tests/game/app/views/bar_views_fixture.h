#pragma once
// The bar's views on the real content: the views' fixture with a memory preference store, the game's and
// the economy's types registered, and the bar's scene singletons, the player record and the SDK layer reset
// around each test. SaveBar writes bar 1's record as a bar entered before.
#include <cstdint>
#include <memory>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "framework/core/core_testing.h"
#include "game/app/game_data.h"
#include "game/app/register_game_app_types.h"
#include "game/idle/idle_data.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"
#include "game/idle/register_game_idle_types.h"
#include "game/sdk/game_sdk_testing.h"
#include "tests/game/app/views/views_fixture.h"

class BarViewsFixture : public ViewsFixture {
  protected:
    BarViewsFixture() {
        ResetBar();
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        RegisterGameAppTypes(engine::TypeRegistry::Global());
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
    }
    ~BarViewsFixture() override {
        world.reset();
        ResetBar();
        engine::Preferences::Install(nullptr);
    }
    static void ResetBar() {
        Lum::CoreTesting::ResetSingletonComponent<IdleMgr>();
        Lum::CoreTesting::ResetSingletonComponent<ProductMgr>();
        GameData::ResetForTests();
        GameSdkTesting::ResetAll();
    }
    static void SaveBar(std::int32_t level, std::int64_t exp = 0, std::int32_t addMax = 0) {
        IdleData saved;
        saved.Init(1);
        saved.IsFirstEnter = false;
        saved.Level = level;
        saved.Exp = exp;
        saved.AddMaxCount = addMax;
        saved.Save();
    }
};
