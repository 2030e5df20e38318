#pragma once
// Game::AdType: the ad kinds named in shell requests.
#include <string>

namespace Game {

struct AdType {
    static inline const std::string REWARD_AD = "REWARD_AD";
    static inline const std::string INTER_AD = "INTER_AD";
};

}  // namespace Game
