#pragma once
// Game::GameProxy: the base of the framework's and the game's proxies; the data starts empty.
#include <string>

#include "framework/app/proxy.h"

namespace Game {

class GameProxy : public Proxy {
  public:
    explicit GameProxy(std::string proxyName) : Proxy(std::move(proxyName)) {}
};

}  // namespace Game
