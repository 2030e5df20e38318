#pragma once
// GameConfigModel and ConfigModelData: the game service's configuration reply,
// {"code": 200, "data": {"feed_back_url": "...", "good_evaluate_url": "...", "order_url": "...",
//  "purchase_url": "...", "sdk_login_url": "..."}}. Nothing in the game reads it yet.
//
//   if (std::optional<GameConfigModel> reply = GameConfigModel::FromJson(text)) Open(reply->data.order_url);
//
// FromJson gives none, with one console error naming the key at fault, for a text that is not a JSON object
// or a member of another kind; missing members keep their defaults and unknown ones are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ConfigModelData {
    std::string feed_back_url;
    std::string good_evaluate_url;
    std::string order_url;
    std::string purchase_url;
    std::string sdk_login_url;
    bool operator==(const ConfigModelData&) const = default;
};

struct GameConfigModel {
    std::int32_t code = 0;
    ConfigModelData data;
    bool operator==(const GameConfigModel&) const = default;

    static std::optional<GameConfigModel> FromJson(std::string_view text);
    std::string ToJson() const;
};
