/*
 * Provides compile-time placement strings that need no set-up or separate definition.
 */
#pragma once
// Advertising placement names (the framework's own set).
#include <string_view>

namespace Lum {

// Every value repeats its constant's identifier exactly. The two are separate texts, though:
// renaming a constant leaves its string as it was, and code that compares strings notices only a
// changed value.
struct AdEvent {
    static constexpr std::string_view LEVEL_RESULT_COIN_AD = "LEVEL_RESULT_COIN_AD";
    static constexpr std::string_view GET_NEW_CAR_SKIN_AD = "GET_NEW_CAR_SKIN_AD";
    static constexpr std::string_view LEVEL_GUIDE_AD = "LEVEL_GUIDE_AD";
    static constexpr std::string_view LEVEL_SKIP_AD = "LEVEL_SKIP_AD";
    static constexpr std::string_view GET_KEY_AD = "GET_KEY_AD";
    static constexpr std::string_view SHOP_COIN_AD = "SHOP_COIN_AD";
    static constexpr std::string_view LEVEL_NEXT_AD = "LEVEL_NEXT_AD";
    static constexpr std::string_view TIME_PLAY_AD = "TIME_PLAY_AD";
    static constexpr std::string_view LUCKY_BOX_AD = "LUCKY_BOX_AD";
};

}  // namespace Lum
