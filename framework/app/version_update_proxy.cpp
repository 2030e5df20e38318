/*
 * Asks the game service which app version it serves and routes the game by the answer.
 * ConnectToServer sends the request, and OnReply keeps the decoded record, compares versions and
 * picks the notification. A reply or error that reaches a live proxy ends in one analytics report
 * with the elapsed time and a result code. ConnectToServerByVersion builds its address from the
 * kept record, so it has to run after a reply with data was accepted.
 */
#include "framework/app/version_update_proxy.h"

#include <any>
#include <chrono>
#include <optional>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "framework/app/app_hooks.h"
#include "framework/app/cmd_constant.h"
#include "framework/app/request_core.h"
#include "framework/app/update_info.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"
#include "framework/core/string_format.h"
#include "framework/net/http_default_request.h"
#include "framework/net/res_manifest.h"
#include "framework/net/update_center.h"

namespace Game {

namespace {

engine::UtcTime Now() { return engine::World::Current().clock().UtcNow(); }

void Report(std::optional<AnalysisArgs> args) {
    if (AppHooks::Get().versionUpdateProxy) AppHooks::Get().versionUpdateProxy(args);
}

}  // namespace

// Nothing is cached: each call chooses the path and parses the manifest again, so a manifest that
// appears in the data path counts from the next check on.
int VersionUpdateProxy::LocalVersion() {
    const std::string dataMeta = Lum::PathHelper::DataPath() + "/meta.json";
    const std::string path =
        engine::fs::FileExists(dataMeta) ? dataMeta : Lum::PathHelper::AppContentPath() + "meta.json";
    Lum::ResManifest manifest;
    manifest.Parse(path);
    return manifest.AppVersionCode();
}

void VersionUpdateProxy::ConnectToServer() {
    m_RequestUrl = UpdateInfo::VERSION_UPDATE_URL() + RequestCore::REQUEST_GAMEKEY;
    Log::PIM("连接服务器" + m_RequestUrl);
    Report(std::nullopt);
    const engine::UtcTime start = Now();
    // The callback holds only a weak copy. Capturing the shared pointer itself would keep the
    // token alive and the expiry test could never succeed.
    std::weak_ptr<int> alive = m_alive;
    Lum::HttpDefaultRequest request;
    request.StartGet(m_RequestUrl, [this, alive, start](const std::string& data,
                                                        const std::optional<Lum::Error>& error) {
        // Has to stay first, because everything below uses members of the proxy.
        if (alive.expired()) return;
        const double ms = std::chrono::duration<double, std::milli>(Now() - start).count();
        if (error) {
            Log::KA("更新请求失败，直接进入游戏 - " +
                    Lum::StringFormat("code: {0}, desc: {1}", error->Code(), error->Description()));
            SendNotification(CmdConstant::ENTER_GAME);
            Report(AnalysisArgs{{"parama", ms}, {"paramb", 5}});
            return;
        }
        OnReply(data, ms);
    });
}

void VersionUpdateProxy::OnReply(const std::string& reply, double milliseconds) {
    Log::PIM("服务器回复" + reply);
    // 4 stands until a version comparison replaces it, so an unreadable record, missing data and a
    // code other than 200 share the fallback at the end.
    int result = 4;
    std::string why;
    const std::optional<VersionUpdateModel> model = VersionUpdateModel::FromJson(reply, &why);
    if (!model) {
        // Not a version record: the game goes on without an update, as for any other code.
        engine::Console().Error("version reply unreadable: " + why);
    } else if (model->code == 200 && !model->hasData) {
        engine::Console().Error("version reply without \"data\"");
    } else if (model->code == 200) {
        // Stored before any notification goes out, since the step after equal versions reads
        // meta_url from it.
        m_VersionData = *model;
        const int local = LocalVersion();
        const int server = model->data.version;
        // Local 12 against server 15 opens the package address and sends no notification; 15
        // against 15 goes on to the resource check; 16 against 15 enters the game.
        if (local < server) {
            m_pkg_url = model->data.pkg_url;
            engine::Application::OpenUrl(m_pkg_url);
            result = 1;
        } else if (local == server) {
            result = 2;
            SendNotification(CmdConstant::CHECK_UPDATE_FINISH);
        } else {
            result = 3;
            SendNotification(CmdConstant::ENTER_GAME);
        }
        Log::KA(Lum::StringFormat("=对比当前版本与服务端版本= server {0} local {1}", server, local));
    }
    if (result == 4) SendNotification(CmdConstant::ENTER_GAME);
    Report(AnalysisArgs{{"parama", milliseconds}, {"paramb", result}});
}

void VersionUpdateProxy::ConnectToServerByVersion() {
    engine::Console().Info("请求更新服务器获取版本和地址");
    // Every platform other than iOS, the editor included, takes the android folder. With meta_url
    // "base", iOS gives base/feature_r0/iOS/meta.json.
    meta_platform = engine::Application::platform() == engine::PlatformKind::iOS ? "iOS" : "android";
    const std::string url = m_VersionData.data.meta_url + "/" + META_FEATURE + "/" + meta_platform + "/meta.json";
    Log::PIM("更新地址 " + url);
    Lum::UpdateCenter::Instance()->InitUpdateCheckData(url);
    Lum::UpdateCenter::Instance()->StartCheckUpdate();
}

}  // namespace Game
