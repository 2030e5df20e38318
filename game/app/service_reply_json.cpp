/*
 * Parses a reply and reads its members without throwing on malformed text or a wrong type.
 * ParseObject comes first, CodeIs200 judges the reply through CodeText, and ReadInt and ReadString
 * then fetch members, leaving out untouched whenever they do not store a value.
 */
#include "game/app/service_reply_json.h"

#include <limits>

namespace ServiceReplyJson {

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// Numbers go through dump(), so 200 gives "200" but 200.0 gives "200.0", which CodeIs200 refuses.
std::string CodeText(const nlohmann::json& reply) {
    if (!reply.is_object()) return {};
    const auto code = reply.find("code");
    if (code == reply.end()) return {};
    if (code->is_string()) return code->get<std::string>();
    if (code->is_number()) return code->dump();
    return {};
}

bool CodeIs200(const nlohmann::json& reply) {
    return CodeText(reply) == "200";
}

bool ReadInt(const nlohmann::json& object, const char* key, bool required, std::int32_t& out) {
    const auto member = object.find(key);
    // Only an absent key counts as missing. A null member is present and fails the type test
    // below, even when it is not required.
    if (member == object.end()) return !required;
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        // Compared as unsigned before narrowing, so 2147483648 is refused instead of wrapping to a
        // negative number.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    if (!member->is_number_integer()) return false;
    const auto value = member->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ReadString(const nlohmann::json& object, const char* key, bool required, std::string& out) {
    const auto member = object.find(key);
    if (member == object.end()) return !required;
    if (!member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}

}  // namespace ServiceReplyJson
