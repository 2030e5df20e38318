#pragma once
// Game::VersionUpdateProxy: the version check against the game service. Registered at start-up; nothing
// on the start-up road starts a check yet.
#include <string>

#include "framework/app/game_proxy.h"

namespace Game {

class VersionUpdateProxy : public GameProxy {
  public:
    static inline const std::string NAME = "VersionUpdateProxy";
    static inline const std::string META_FEATURE = "feature_r0";

    VersionUpdateProxy() : GameProxy(NAME) {}

    std::string m_RequestUrl;
    std::string m_pkg_url;
    std::string meta_platform;

    void ConnectToServer() {}
    void ConnectToServerByVersion() {}
};

}  // namespace Game
