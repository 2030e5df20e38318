/*
 * Converts the configuration reply between JSON text and its record. FromJson hands ReadRecord a
 * callback that fills the fields, and ToJson writes the same key names back, so a key renamed on
 * one side must be renamed on the other.
 */
#include "game/app/game_config_model.h"

#include <nlohmann/json.hpp>

#include "game/app/reply_reader.h"

std::optional<GameConfigModel> GameConfigModel::FromJson(std::string_view text) {
    return ReplyReader::ReadRecord<GameConfigModel>("GameConfigModel", text, [](ReplyReader& reader,
                                                                                 GameConfigModel& model) {
        reader.Int("code", model.code);
        const nlohmann::json* data = reader.Object("data");
        // Without a "data" object there is nothing to descend into, and the URLs keep their empty
        // defaults.
        if (data == nullptr) return;
        ReplyReader fields(*data, "data", reader);
        fields.Text("feed_back_url", model.data.feed_back_url);
        fields.Text("good_evaluate_url", model.data.good_evaluate_url);
        fields.Text("order_url", model.data.order_url);
        fields.Text("purchase_url", model.data.purchase_url);
        fields.Text("sdk_login_url", model.data.sdk_login_url);
    });
}

std::string GameConfigModel::ToJson() const {
    // Nested braces of string-first pairs become JSON objects. The default json type sorts keys,
    // so output order does not depend on the order here.
    const nlohmann::json doc = {{"code", code},
                                {"data",
                                 {{"feed_back_url", data.feed_back_url},
                                  {"good_evaluate_url", data.good_evaluate_url},
                                  {"order_url", data.order_url},
                                  {"purchase_url", data.purchase_url},
                                  {"sdk_login_url", data.sdk_login_url}}}};
    return doc.dump();
}
