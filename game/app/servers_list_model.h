#pragma once
// ServersListModel and ServersModelData: the game service's server list reply,
// {"code": 200, "data": [{"id": 1, "name": "...", "host": "...", "port": 8080, "status": 1, "sort": 0}, ...]}.
// Nothing in the game reads it yet.
//
//   if (auto reply = ServersListModel::FromJson(text)) for (const auto& s : reply->data) Add(s.host, s.port);
//
// FromJson gives none, with one console error naming the key at fault ("data[1].port"), for a text that is
// not a JSON object, a member of another kind or a list entry that is not an object; missing members keep
// their defaults and unknown ones are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ServersModelData {
    std::int32_t id = 0;
    std::string name;
    std::string host;
    std::int32_t port = 0;
    std::int32_t status = 0;
    std::int32_t sort = 0;
    bool operator==(const ServersModelData&) const = default;
};

struct ServersListModel {
    std::int32_t code = 0;
    std::vector<ServersModelData> data;
    bool operator==(const ServersListModel&) const = default;

    static std::optional<ServersListModel> FromJson(std::string_view text);
    std::string ToJson() const;
};
