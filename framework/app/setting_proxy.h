#pragma once
// SettingProxy: the sound, music and haptics switches kept in the preference store.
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

    std::int32_t m_playBgMusic = 0;
    std::int32_t m_playShake = 0;
    std::int32_t m_playSoundEffect = 0;
};
