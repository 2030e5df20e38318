#pragma once
// Game::VersionUpdateModel and Game::UpdateModelData: the game service's version reply,
// {"code": 200, "data": {"id": 1, "gamekey_id": 2, "whitelist_show": 0, "version": 3, "pkg_url": "...",
//  "meta_url": "...", "created_at": "...", "updated_at": "...", "pkg_desc": "...", "meta_desc": "..."}}.
//
//   std::string why;
//   std::optional<Game::VersionUpdateModel> reply = Game::VersionUpdateModel::FromJson(text, &why);
//
// FromJson refuses text that is not a JSON object, a "code" that is neither an integer nor a decimal text,
// and members of the wrong type; a missing member keeps its default. "code" reads 200 from 200 and "200".
#include <cstdint>
#include <optional>
#include <string>

namespace Game {

struct UpdateModelData {
    std::int32_t id = 0;
    std::int32_t gamekey_id = 0;
    std::int32_t whitelist_show = 0;
    std::int32_t version = 0;
    std::string pkg_url;
    std::string meta_url;
    std::string created_at;
    std::string updated_at;
    std::string pkg_desc;
    std::string meta_desc;
};

struct VersionUpdateModel {
    std::int32_t code = 0;
    UpdateModelData data;
    bool hasData = false;

    static std::optional<VersionUpdateModel> FromJson(const std::string& text, std::string* why = nullptr);
};

}  // namespace Game
