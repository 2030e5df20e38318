#pragma once
// Strict readers for the game-service host's small JSON replies. A reply that does not parse, lacks a
// required member or holds a member of the wrong type is refused as a whole (the reader returns false or
// none), so a handler can treat it as a failed request instead of reading half a record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ServiceReplyJson {

// The reply parsed as a JSON object, or none.
std::optional<nlohmann::json> ParseObject(std::string_view text);
// The text form of the value under "code": a number as its digits, a string as itself; empty otherwise.
std::string CodeText(const nlohmann::json& reply);
// True when the text form of "code" is "200" (a number 200 or a string "200").
bool CodeIs200(const nlohmann::json& reply);

// Reads an integer member into out. Missing: ok only when not required (out kept). Present: must be an
// integer number within 32 bits.
bool ReadInt(const nlohmann::json& object, const char* key, bool required, std::int32_t& out);
// Reads a string member into out; missing is ok only when not required.
bool ReadString(const nlohmann::json& object, const char* key, bool required, std::string& out);

}  // namespace ServiceReplyJson
