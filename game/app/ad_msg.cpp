/*
 * Checks the reply from the outside in (the object, its code, its message, then the nested data)
 * and gives up at the first failure, so a caller never receives a half-filled record.
 */
#include "game/app/ad_msg.h"

#include "game/app/service_reply_json.h"

std::optional<AdMsg> AdMsg::Parse(std::string_view text) {
    using namespace ServiceReplyJson;
    const std::optional<nlohmann::json> reply = ParseObject(text);
    if (!reply || !CodeIs200(*reply)) return std::nullopt;
    AdMsg message;
    message.code = 200;
    if (!ReadString(*reply, "msg", false, message.msg)) return std::nullopt;
    const auto data = reply->find("data");
    // Tests the iterator against end() first, because dereferencing it for an absent key would be
    // invalid.
    if (data == reply->end() || !data->is_object()) return std::nullopt;
    if (!ReadInt(*data, "ad_start_lv", true, message.data.ad_start_lv) ||
        !ReadInt(*data, "ad_min_lv_gap", true, message.data.ad_min_lv_gap) ||
        !ReadInt(*data, "ad_min_sec_gap", true, message.data.ad_min_sec_gap)) {
        return std::nullopt;
    }
    return message;
}
