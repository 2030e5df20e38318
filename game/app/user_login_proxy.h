#pragma once
// Game::UserLoginProxy: the login proxy, a stub. ConnectToServer sends a GET of an empty address and drops
// the reply; no login is built against LoginModel or ServersListModel yet.
//
//   Game::AppFacade::Instance().RegisterProxy(std::make_shared<Game::UserLoginProxy>());
//   proxy->ConnectToServer();
#include <optional>
#include <string>

#include "framework/app/game_proxy.h"
#include "framework/core/error.h"
#include "framework/net/http_default_request.h"

namespace Game {

class UserLoginProxy : public GameProxy {
  public:
    static inline const std::string NAME = "UserLoginProxy";

    UserLoginProxy() : GameProxy(NAME) {}

    void ConnectToServer();
    void ActionManager(const std::string& data, const std::optional<Lum::Error>& error);

  private:
    Lum::HttpDefaultRequest m_request;
};

}  // namespace Game
