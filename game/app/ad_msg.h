#pragma once
// The game-service host's advertising pacing reply:
// {"code":200,"msg":"..","data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AdInfo {
    std::int32_t ad_start_lv = 0;
    std::int32_t ad_min_lv_gap = 0;
    std::int32_t ad_min_sec_gap = 0;
};

struct AdMsg {
    std::int32_t code = 0;
    std::string msg;
    AdInfo data;

    // The reply when its "code" reads "200" and data holds the three integers; none otherwise.
    static std::optional<AdMsg> Parse(std::string_view text);
};
