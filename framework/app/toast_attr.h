#pragma once
// Game::ToastAttr: the body of "ToasetNoti": the text a toast shows and its seconds until it closes.
#include <string>

namespace Game {

struct ToastAttr {
    std::string text;
    float showTime = 0.0f;
};

}  // namespace Game
