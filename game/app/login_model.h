#pragma once
// LoginModel and LoginDataModel: the game service's login reply, {"code": 200, "data": {"token": "..."}}.
// Nothing in the game logs in yet.
//
//   if (auto reply = LoginModel::FromJson(text); reply && reply->code == 200) token = reply->data.token;
//
// FromJson gives none, with one console error naming the key at fault, for a text that is not a JSON object
// or a member of another kind; missing members keep their defaults and unknown ones are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LoginDataModel {
    std::string token;
    bool operator==(const LoginDataModel&) const = default;
};

struct LoginModel {
    std::int32_t code = 0;
    LoginDataModel data;
    bool operator==(const LoginModel&) const = default;

    static std::optional<LoginModel> FromJson(std::string_view text);
    std::string ToJson() const;
};
