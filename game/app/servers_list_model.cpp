/*
 * Converts the server list between JSON text and records. FromJson hands a lambda to
 * ReplyReader::ReadRecord, which parses the text, runs the lambda and drops the whole record if
 * any read faulted. ToJson writes the same member names back.
 */
#include "game/app/servers_list_model.h"

#include <nlohmann/json.hpp>

#include "game/app/reply_reader.h"

std::optional<ServersListModel> ServersListModel::FromJson(std::string_view text) {
    return ReplyReader::ReadRecord<ServersListModel>("ServersListModel", text, [](ReplyReader& reader,
                                                                                  ServersListModel& model) {
        reader.Int("code", model.code);
        const nlohmann::json* data = reader.Array("data");
        if (data == nullptr) return;
        // A fault inside an entry lands in the shared fault text, so ok() ends the loop there. The
        // half-read entry is still appended, but ReadRecord then discards the model.
        for (std::size_t i = 0; i < data->size() && reader.ok(); ++i) {
            // The path prefix for faults: i = 1 with a bad port is reported as "data[1].port".
            const std::string at = "data[" + std::to_string(i) + "]";
            const nlohmann::json& entry = (*data)[i];
            if (!entry.is_object()) return reader.Fail(at, "is not an object");
            ServersModelData server;
            ReplyReader fields(entry, at, reader);
            fields.Int("id", server.id);
            fields.Text("name", server.name);
            fields.Text("host", server.host);
            fields.Int("port", server.port);
            fields.Int("status", server.status);
            fields.Int("sort", server.sort);
            model.data.push_back(std::move(server));
        }
    });
}

std::string ServersListModel::ToJson() const {
    // Made an array explicitly so that an empty list is written as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const ServersModelData& s : data)
        list.push_back({{"id", s.id},
                        {"name", s.name},
                        {"host", s.host},
                        {"port", s.port},
                        {"status", s.status},
                        {"sort", s.sort}});
    const nlohmann::json doc = {{"code", code}, {"data", std::move(list)}};
    return doc.dump();
}
