#pragma once
// Kinds of advertisement.
#include <string_view>

namespace Lum {

struct AdType {
    static constexpr std::string_view REWARD_AD = "REWARD_AD";
    static constexpr std::string_view INTER_AD = "INTER_AD";
};

}  // namespace Lum
