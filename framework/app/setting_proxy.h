#pragma once
// SettingProxy: the sound, music and haptics switches kept in the preference store.
//
//   auto settings = std::dynamic_pointer_cast<SettingProxy>(facade.RetrieveProxy(SettingProxy::NAME));
//   settings->InitData();                 // reads the three keys (default 0) and applies them
//   settings->PlayBgMusic(1);             // 1 mutes the music and publishes "SoundMuteValue" (true)
//
// 0 means on, 1 off, for the music and the sound effects alike. Every setter writes its integer preference.
#include <cstdint>
#include <string>

#include "framework/app/game_proxy.h"

class SettingProxy : public Game::GameProxy {
  public:
    static inline const std::string NAME = "SettingProxy";
    static inline const std::string PLAY_BG_MUSIC_KEY = "PLAY_BG_MUSIC_KEY";
    static inline const std::string PLAY_SHAKE_KEY = "PLAY_SHAKE_KEY";
    static inline const std::string PLAY_SOUND_EFFECT_KEY = "PLAY_SOUND_EFFECT_KEY";

    SettingProxy() : GameProxy(NAME) {}

    std::int32_t PlayBgMusic() const { return m_playBgMusic; }
    void PlayBgMusic(std::int32_t value);
    std::int32_t PlayShake() const { return m_playShake; }
    void PlayShake(std::int32_t value);
    std::int32_t PlaySoundEffect() const { return m_playSoundEffect; }
    void PlaySoundEffect(std::int32_t value);

    void InitPlayBgMusic();
    void InitPlayShake();
    void InitPlaySoundEffect();
    // The three, in that order.
    void InitData();

    std::int32_t m_playBgMusic = 0;
    std::int32_t m_playShake = 0;
    std::int32_t m_playSoundEffect = 0;
};
