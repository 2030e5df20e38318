/*
 * Gives each event a string key that repeats its identifier. The strings are inline statics built
 * at start-up, so another unit's static initialiser must not rely on them.
 */
#pragma once
// Game::AdEvent: the events that may show an ad.
#include <string>

namespace Game {

struct AdEvent {
    static inline const std::string LEVEL_RESULT_COIN_AD = "LEVEL_RESULT_COIN_AD";
    static inline const std::string FREE_REPLAY_PROGRESS = "FREE_REPLAY_PROGRESS";
    static inline const std::string FIRST_LEVEL_FAILED = "FIRST_LEVEL_FAILED";
    static inline const std::string FAILED_REPLAY_EVENT = "FAILED_REPLAY_EVENT";
    static inline const std::string PASS_LEVEL_EVENT = "PASS_LEVEL_EVENT";
    static inline const std::string GET_KEY_AD = "GET_KEY_AD";
};

}  // namespace Game
