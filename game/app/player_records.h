#pragma once
// The small records of the player record, each stored as JSON keyed by its field names:
//   LocalPreferenceData  {"viberate": true, "bgSound": 1.0, "fxSound": 1.0}   ("viberate" keeps its spelling)
//   Currency             {"gold": 0, "diamond": 0}
//   UnlockShape          {"shapeId": 0}
// Reading is strict: a missing member or one of the wrong kind (an int32 must be a whole number in range)
// throws std::invalid_argument, so the caller can treat the stored text as unreadable.
//
//   nlohmann::ordered_json text = Currency{5, 1};      // {"gold":5,"diamond":1}
//   Currency back = text.get<Currency>();
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

struct LocalPreferenceData {
    bool viberate = true;  // haptics on
    double bgSound = 1.0;  // background music on when above 0
    double fxSound = 1.0;  // sound effects on when above 0
};

enum class ECurrencyType : std::int32_t { kGold = 0, kDiamonds = 1 };

struct Currency {
    std::int32_t gold = 0;
    std::int32_t diamond = 0;
};

// No value equality: two records are the same only when they are the same object (held by shared_ptr).
struct UnlockShape {
    std::int32_t shapeId = 0;
};

namespace player_records_json {

template <typename Json>
const Json& Member(const Json& json, const char* key) {
    if (!json.is_object()) throw std::invalid_argument("expected an object");
    const auto it = json.find(key);
    if (it == json.end()) throw std::invalid_argument(std::string("missing \"") + key + "\"");
    return *it;
}

template <typename Json>
std::int32_t Int32(const Json& json, const char* key) {
    const Json& value = Member(json, key);
    if (value.is_number_unsigned()) {
        const auto v = value.template get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.template get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(v);
        }
    }
    throw std::invalid_argument(std::string("\"") + key + "\" is not a 32-bit integer");
}

template <typename Json>
double Number(const Json& json, const char* key) {
    const Json& value = Member(json, key);
    if (!value.is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    return value.template get<double>();
}

template <typename Json>
bool Bool(const Json& json, const char* key) {
    const Json& value = Member(json, key);
    if (!value.is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" is not a boolean");
    return value.template get<bool>();
}

}  // namespace player_records_json

template <typename Json>
void to_json(Json& json, const LocalPreferenceData& data) {
    json = Json{{"viberate", data.viberate}, {"bgSound", data.bgSound}, {"fxSound", data.fxSound}};
}
template <typename Json>
void from_json(const Json& json, LocalPreferenceData& data) {
    data.viberate = player_records_json::Bool(json, "viberate");
    data.bgSound = player_records_json::Number(json, "bgSound");
    data.fxSound = player_records_json::Number(json, "fxSound");
}

template <typename Json>
void to_json(Json& json, const Currency& currency) {
    json = Json{{"gold", currency.gold}, {"diamond", currency.diamond}};
}
template <typename Json>
void from_json(const Json& json, Currency& currency) {
    currency.gold = player_records_json::Int32(json, "gold");
    currency.diamond = player_records_json::Int32(json, "diamond");
}

template <typename Json>
void to_json(Json& json, const UnlockShape& shape) {
    json = Json{{"shapeId", shape.shapeId}};
}
template <typename Json>
void from_json(const Json& json, UnlockShape& shape) {
    shape.shapeId = player_records_json::Int32(json, "shapeId");
}
