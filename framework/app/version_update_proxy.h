#pragma once
// Game::VersionUpdateProxy: the version check against the game service, then the remote resource check.
//
//   proxy->ConnectToServer();            // "startCheckUpdate"'s command
//   proxy->ConnectToServerByVersion();   // "checkUpdateFinish"'s command, after equal versions
//
// ConnectToServer GETs UpdateInfo::VERSION_UPDATE_URL() + RequestCore::REQUEST_GAMEKEY and compares the
// reply's data.version with the local manifest's version code (data path + "/meta.json", else the packaged
// "meta.json"): below the server opens data.pkg_url and stays (result 1), equal sends "checkUpdateFinish"
// (2), above sends "enterGame" (3). Any other "code", a reply that is not a version record, or an error
// sends "enterGame" (4, 5). Analytics get the check without arguments, then "parama" (milliseconds of the
// engine clock) and "paramb" (the result code).
#include <memory>
#include <string>

#include "framework/app/game_proxy.h"
#include "framework/app/version_update_model.h"

namespace Game {

class VersionUpdateProxy : public GameProxy {
  public:
    static inline const std::string NAME = "VersionUpdateProxy";
    static inline const std::string META_FEATURE = "feature_r0";

    VersionUpdateProxy() : GameProxy(NAME), m_alive(std::make_shared<int>(0)) {}

    std::string m_RequestUrl;
    VersionUpdateModel m_VersionData;
    std::string m_pkg_url;
    std::string meta_platform;

    const VersionUpdateModel& VersionData() const { return m_VersionData; }

    void ConnectToServer();
    void ConnectToServerByVersion();

  private:
    void OnReply(const std::string& reply, double milliseconds);
    static int LocalVersion();

    // Replies that come back after the proxy is gone are dropped.
    std::shared_ptr<int> m_alive;
};

}  // namespace Game
