// The settings proxy: each switch writes its preference and acts on the sound manager; InitData applies the
// stored values (0, on, by default).
#include "framework/app/setting_proxy.h"

#include <any>
#include <memory>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/preferences.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/cross_ctx_evt_manager.h"

namespace {

// Gathers the values sent with "SoundMuteValue" so that tests can check both the sound source and
// the event.
class SettingProxyTest : public AppFixture {
  protected:
    SettingProxyTest() {
        engine::Preferences::Install(nullptr);
        // The cast throws if the event carries anything but a bool, so this also fixes the type of
        // its body.
        Lum::CrossCtxEvtManager::AddEvtListener("SoundMuteValue", Lum::EvtObjCallback([this](const std::any& body) {
                                                    muted.push_back(std::any_cast<bool>(body));
                                                }));
    }
    ~SettingProxyTest() override {
        // The sound manager outlives the proxy and would carry its mute state into the next test.
        Lum::CoreTesting::ResetSingletonComponent<SoundMgr>();
        engine::Preferences::Install(nullptr);
    }
    static bool MusicMuted() { return SoundMgr::Instance()->BackgroundSource()->mute; }

    SettingProxy proxy;
    std::vector<bool> muted;
};

TEST_F(SettingProxyTest, EachSwitchWritesItsPreferenceAndActs) {
    // The stored value means "off": 1 mutes the music and 0 plays it.
    proxy.PlayBgMusic(1);
    // The fallback of -1 is neither 0 nor 1, so a preference that was never written fails the
    // check.
    EXPECT_EQ(engine::Preferences::GetInt("PLAY_BG_MUSIC_KEY", -1), 1);
    EXPECT_TRUE(MusicMuted());
    proxy.PlayBgMusic(0);
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));

    proxy.PlayShake(1);
    EXPECT_EQ(engine::Preferences::GetInt("PLAY_SHAKE_KEY", -1), 1);
    EXPECT_EQ(proxy.PlayShake(), 1);
    proxy.PlaySoundEffect(1);
    EXPECT_EQ(engine::Preferences::GetInt("PLAY_SOUND_EFFECT_KEY", -1), 1);
    EXPECT_EQ(proxy.PlaySoundEffect(), 1);
}

TEST_F(SettingProxyTest, InitDataAppliesTheStoredValuesOrTheDefaults) {
    proxy.InitData();
    EXPECT_EQ(proxy.PlayBgMusic(), 0);
    EXPECT_EQ(proxy.PlayShake(), 0);
    EXPECT_EQ(proxy.PlaySoundEffect(), 0);
    EXPECT_FALSE(MusicMuted());
    // InitData sends the event for the default value too, not only for a change.
    EXPECT_EQ(muted, std::vector<bool>{false});

    engine::Preferences::SetInt("PLAY_BG_MUSIC_KEY", 1);
    engine::Preferences::SetInt("PLAY_SHAKE_KEY", 1);
    engine::Preferences::SetInt("PLAY_SOUND_EFFECT_KEY", 1);
    // A second proxy holds nothing from the first InitData, so its values must come from the
    // preferences.
    SettingProxy fresh;
    fresh.InitData();
    EXPECT_EQ(fresh.PlayBgMusic(), 1);
    EXPECT_EQ(fresh.PlayShake(), 1);
    EXPECT_EQ(fresh.PlaySoundEffect(), 1);
    EXPECT_TRUE(MusicMuted());
}

}  // namespace
