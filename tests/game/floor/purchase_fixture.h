#pragma once
// The order road's floor with the economy begun: an IdleMgr holding a fresh bar record and a configuration,
// the player's balance in a fresh preference store, and a sound table whose kinds play clips named after
// them, so that GameSoundMgr's current name tells which sound a purchase played.
//
//   PurchaseFixture: SetMoney(150); table->OnClickUnlock(); EXPECT_EQ(LastSound(), "UseMoneyUnlock");
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "game/app/audio_type.h"
#include "game/app/game_data.h"
#include "game/app/game_sound_mgr.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_data.h"
#include "game/idle/idle_mgr.h"
#include "tests/game/floor/serve_fixture.h"

class PurchaseFixture : public ServeFixture {
  public:
    PurchaseFixture() {
        engine::Preferences::Install(nullptr);
        GameData::ResetForTests();
        Lum::CoreTesting::ResetSingletonComponent<GameSoundMgr>();
        std::vector<std::vector<std::string>> sounds(16);
        sounds[static_cast<int>(AudioType::UseMoneyUnlock)] = {"UseMoneyUnlock"};
        sounds[static_cast<int>(AudioType::NoEnoughMoney)] = {"NoEnoughMoney"};
        GameSoundMgr::Instance()->SetSounds(sounds);
        idle = &Make("IdleMgr").AddComponent<IdleMgr>();
        idle->Data = std::make_shared<IdleData>();
        configuration->Init();
        world->RegisterOwned(*configuration);
        idle->Configuration = engine::Ref<IdleConfiguration>(configuration.get());
    }
    ~PurchaseFixture() override {
        world->ReleaseOwned(*configuration);
        Lum::CoreTesting::ResetSingletonComponent<GameSoundMgr>();
        GameData::ResetForTests();
        engine::Preferences::Install(nullptr);
    }

    void SetMoney(long money) { GameData::Instance().SetCurMoney(money); }
    mpz_class Money() { return GameData::Instance().GetCurMoney(); }
    // The name of the last sound played ("" when the last one had no name).
    std::string LastSound() { return GameSoundMgr::Instance()->CurAudioName(); }
    void ClearSound() { GameSoundMgr::Instance()->PlayAudio(AudioType::ClickBtn1, 1, false, 1); }
    // The star effect is attempted once per paid purchase (the test world has no camera, so it says so).
    std::size_t Effects() { return console().Count(engine::LogLevel::Error, "fx_star"); }

    std::unique_ptr<IdleConfiguration> configuration = std::make_unique<IdleConfiguration>();
    IdleMgr* idle = nullptr;
};
