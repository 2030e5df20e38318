/*
 * Turns the switch reply's text into a SwitchInfo, or none at the first thing that does not match.
 * The envelope is checked from the outside in, then the items are read in order, so a single bad
 * item refuses the whole reply.
 */
#include "game/app/switch_info.h"

#include "game/app/service_reply_json.h"

std::optional<SwitchInfo> SwitchInfo::Parse(std::string_view text) {
    using namespace ServiceReplyJson;
    const std::optional<nlohmann::json> reply = ParseObject(text);
    if (!reply || !CodeIs200(*reply)) return std::nullopt;
    SwitchInfo info;
    // Set directly because the reply may carry the code as the string "200".
    info.code = 200;
    const auto data = reply->find("data");
    if (data == reply->end() || !data->is_object()) return std::nullopt;
    const auto list = data->find("list");
    if (list == data->end() || !list->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        SwitchInfoListItem item;
        // Only type_enum and status are required; the others keep their defaults when absent, but
        // still fail on a wrong type.
        if (!ReadInt(entry, "id", false, item.id) || !ReadInt(entry, "type_enum", true, item.type_enum) ||
            !ReadString(entry, "desc", false, item.desc) || !ReadInt(entry, "status", true, item.status) ||
            !ReadString(entry, "proj", false, item.proj)) {
            return std::nullopt;
        }
        info.data.list.push_back(std::move(item));
    }
    return info;
}
