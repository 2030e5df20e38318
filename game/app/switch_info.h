#pragma once
// The game-service host's switch reply: {"code":200,"data":{"list":[{"id":..,"type_enum":3,"desc":"..",
// "status":1,"proj":".."}, ...]}}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SwitchInfoListItem {
    std::int32_t id = 0;
    std::int32_t type_enum = 0;  // the switch number
    std::string desc;
    std::int32_t status = 0;     // the value
    std::string proj;
};

struct SwitchInfoList {
    std::vector<SwitchInfoListItem> list;
};

struct SwitchInfo {
    std::int32_t code = 0;
    SwitchInfoList data;

    // The reply when its "code" reads "200" and every member has its type; none otherwise (a reply that does
    // not parse, has no data list, or an item whose switch number or value is missing or ill-typed).
    static std::optional<SwitchInfo> Parse(std::string_view text);
};
