/*
 * Converts the login reply from and to JSON text, with ReplyReader doing the reading.
 */
#include "game/app/login_model.h"

#include <nlohmann/json.hpp>

#include "game/app/reply_reader.h"

std::optional<LoginModel> LoginModel::FromJson(std::string_view text) {
    return ReplyReader::ReadRecord<LoginModel>("LoginModel", text, [](ReplyReader& reader, LoginModel& model) {
        reader.Int("code", model.code);
        // Without an object to read, the token keeps its default.
        if (const nlohmann::json* data = reader.Object("data"))
            ReplyReader(*data, "data", reader).Text("token", model.data.token);
    });
}

std::string LoginModel::ToJson() const {
    // Members at their defaults are written too: a new model gives {"code":0,"data":{"token":""}}.
    const nlohmann::json doc = {{"code", code}, {"data", {{"token", data.token}}}};
    return doc.dump();
}
