/*
 * Reads typed members out of one JSON object and holds on to the first fault. The getters go
 * through Member, which yields nothing once a fault is held, so a caller can chain reads and test
 * ok() once at the end. A nested reader writes to the outer reader's fault text, so a fault in
 * either one stops both.
 */
#include "game/app/reply_reader.h"

#include <limits>

#include "engine/core/console.h"

const nlohmann::json* ReplyReader::Member(const char* key) const {
    if (!ok()) return nullptr;
    const auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    // Points into the parsed document, so it is valid only while that document lives unchanged.
    return &*it;
}

void ReplyReader::Fail(std::string_view key, std::string_view what) {
    if (ok()) fault_ = "\"" + Path(key) + "\" " + std::string(what);
}

void ReplyReader::Int(const char* key, std::int32_t& out) {
    const nlohmann::json* value = Member(key);
    if (value == nullptr) return;
    bool fits = false;
    if (value->is_number_unsigned()) {
        // Unsigned is tested first because is_number_integer() is true for unsigned values too,
        // and one above the int64 range would turn negative if read as int64. 2147483647 fits,
        // 2147483648 does not; 1.5 enters neither branch and stays unfit.
        fits = value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    } else if (value->is_number_integer()) {
        const auto v = value->get<std::int64_t>();
        fits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    if (!fits) return Fail(key, "is not a 32-bit integer");
    out = static_cast<std::int32_t>(value->get<std::int64_t>());
}

void ReplyReader::Text(const char* key, std::string& out) {
    const nlohmann::json* value = Member(key);
    if (value == nullptr) return;
    if (!value->is_string()) return Fail(key, "is not a text");
    out = value->get<std::string>();
}

const nlohmann::json* ReplyReader::Object(const char* key) {
    const nlohmann::json* value = Member(key);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        Fail(key, "is not an object");
        return nullptr;
    }
    return value;
}

const nlohmann::json* ReplyReader::Array(const char* key) {
    const nlohmann::json* value = Member(key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
        Fail(key, "is not a list");
        return nullptr;
    }
    return value;
}

std::optional<nlohmann::json> ReplyReader::ParseObject(std::string_view text, std::string& why) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "the reply is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "the reply is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

void ReplyReader::ReportFault(const char* name, const std::string& why) {
    engine::Console().Error(std::string(name) + ": " + why);
}
