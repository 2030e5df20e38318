/*
 * Moves start-up along without keeping state: a command sends the notification for the next step,
 * calls the version proxy or asks for a scene load. The steps refer to one another only through
 * CmdConstant names, so no command calls another directly.
 */
#include "framework/app/start_up_commands.h"

#include "framework/app/app_facade.h"
#include "framework/app/cmd_constant.h"
#include "framework/app/version_update_proxy.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/device_info.h"
#include "framework/core/log.h"

void StartUpCommand::Execute(const std::string&, const std::any&, const std::string&) {
    if (DeviceInfo::NetAvailable())
        SendNotification(CmdConstant::START_GAME_CONFIG_REQUEST);
    else
        SendNotification(CmdConstant::ENTER_GAME);
}

void GameConfigRequestCommand::Execute(const std::string&, const std::any&, const std::string&) {
    // Sent at once, without waiting for a window, so entering the game does not depend on the
    // version check.
    SendNotification(CmdConstant::ENTER_GAME);
}

void GameConfigRequestCommand::OnWindowLoaded(engine::SceneObject&) {
    SendNotification(CmdConstant::START_CHECK_UPDATE);
}

void StartCheckUpdateCommand::Execute(const std::string&, const std::any&, const std::string&) {
    // A null lookup result and a proxy of another type both end as null here, and the command then
    // finishes without sending anything.
    auto proxy = std::dynamic_pointer_cast<Game::VersionUpdateProxy>(
        GetFacade().RetrieveProxy(Game::VersionUpdateProxy::NAME));
    if (proxy) proxy->ConnectToServer();
}

void FinishVersionUpdateCommand::Execute(const std::string&, const std::any&, const std::string&) {
    auto proxy = std::dynamic_pointer_cast<Game::VersionUpdateProxy>(
        GetFacade().RetrieveProxy(Game::VersionUpdateProxy::NAME));
    if (proxy) proxy->ConnectToServerByVersion();
}

void EnterGameCommand::Execute(const std::string&, const std::any&, const std::string&) {
    if (Lum::AssetBundleManager* assets = Lum::AssetBundleManager::Instance())
        assets->LoadScene("Level", "start", false);
    else
        Log::Error("enterGame: no AssetBundleManager to load \"start\" from \"Level\"");
}
