/*
 * Each setter stores its value in the member, writes the preference and then drives whatever
 * depends on it: the music also publishes an event, while shake only stores. The Init methods read
 * a preference and pass it through the same setter, so loading a value also writes it back.
 */
#include "framework/app/setting_proxy.h"

#include <any>

#include "engine/platform/preferences.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/cross_ctx_evt_manager.h"

void SettingProxy::PlayBgMusic(std::int32_t value) {
    m_playBgMusic = value;
    engine::Preferences::SetInt(PLAY_BG_MUSIC_KEY, value);
    SoundMgr::Instance()->TurnBgAudio(value == 1);
    Lum::CrossCtxEvtManager::PubEvt("SoundMuteValue", std::any(value == 1));
}

void SettingProxy::PlayShake(std::int32_t value) {
    m_playShake = value;
    engine::Preferences::SetInt(PLAY_SHAKE_KEY, value);
}

void SettingProxy::PlaySoundEffect(std::int32_t value) {
    m_playSoundEffect = value;
    engine::Preferences::SetInt(PLAY_SOUND_EFFECT_KEY, value);
    // The argument is inverted: 0 enables effects, and every other value disables them.
    SoundMgr::Instance()->SetSoundEffect(value == 0);
}

void SettingProxy::InitPlayBgMusic() {
    PlayBgMusic(engine::Preferences::GetInt(PLAY_BG_MUSIC_KEY, 0));
}

void SettingProxy::InitPlayShake() {
    PlayShake(engine::Preferences::GetInt(PLAY_SHAKE_KEY, 0));
}

void SettingProxy::InitPlaySoundEffect() {
    PlaySoundEffect(engine::Preferences::GetInt(PLAY_SOUND_EFFECT_KEY, 0));
}

void SettingProxy::InitData() {
    InitPlayBgMusic();
    InitPlayShake();
    InitPlaySoundEffect();
}
