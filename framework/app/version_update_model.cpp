/*
 * Parses the version reply into a typed model and turns every problem into an empty result with a
 * reason. The helpers Int and Text throw on a wrong type, and FromJson catches those errors
 * together with the JSON parser's own, so no partly filled model reaches the caller.
 */
#include "framework/app/version_update_model.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Game {

namespace {

std::int32_t Int(const nlohmann::json& object, const char* key, std::int32_t fallback) {
    const auto it = object.find(key);
    // An explicit null is treated like a missing member.
    if (it == object.end() || it->is_null()) return fallback;
    // A number written with a fraction, such as 3.0, is refused too.
    if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not an integer");
    const auto value = it->get<std::int64_t>();
    // The value is read as 64 bits and checked before narrowing, so 3000000000 is an error instead
    // of wrapping to a negative number.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(std::string("\"") + key + "\" is out of range");
    return static_cast<std::int32_t>(value);
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

}  // namespace

std::optional<VersionUpdateModel> VersionUpdateModel::FromJson(const std::string& text, std::string* why) {
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        VersionUpdateModel model;
        if (const auto code = doc.find("code"); code != doc.end() && code->is_string()) {
            const std::string digits = code->get<std::string>();
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The parse must use up the whole text: "20x" stops early, an empty text has no
            // digits, and "99999999999" does not fit in 32 bits, so each is refused.
            if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
                throw std::runtime_error("\"code\" is not a number");
            model.code = value;
        } else {
            model.code = Int(doc, "code", 0);
        }
        // hasData separates a missing or null "data" from an empty object, which sets the flag
        // although every field keeps its default.
        if (const auto data = doc.find("data"); data != doc.end() && !data->is_null()) {
            if (!data->is_object()) throw std::runtime_error("\"data\" is not an object");
            model.hasData = true;
            UpdateModelData& d = model.data;
            d.id = Int(*data, "id", 0);
            d.gamekey_id = Int(*data, "gamekey_id", 0);
            d.whitelist_show = Int(*data, "whitelist_show", 0);
            d.version = Int(*data, "version", 0);
            d.pkg_url = Text(*data, "pkg_url");
            d.meta_url = Text(*data, "meta_url");
            d.created_at = Text(*data, "created_at");
            d.updated_at = Text(*data, "updated_at");
            d.pkg_desc = Text(*data, "pkg_desc");
            d.meta_desc = Text(*data, "meta_desc");
        }
        return model;
    } catch (const std::exception& e) {
        // The reason is written only on failure; on success the caller's string is left as it was.
        if (why) *why = e.what();
        return std::nullopt;
    }
}

}  // namespace Game
