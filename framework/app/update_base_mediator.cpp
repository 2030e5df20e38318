/*
 * Moves an update from one stage to the next in response to hub events and shows its progress.
 * Binding registers callbacks that point back to this object, so they must be removed before it
 * dies. A successful check starts the metadata download, its result starts the content download,
 * and count events then move the bar. When unzipping ends, the windows are closed, the UI root
 * reloads and ENTER_GAME is sent. Failures go through ShowFailure, which may also end in
 * ENTER_GAME.
 */
#include "framework/app/update_base_mediator.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/app/app_hooks.h"
#include "framework/app/cmd_constant.h"
#include "framework/app/facade.h"
#include "framework/app/ui_manager.h"
#include "framework/app/ui_root2d.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/string_format.h"
#include "framework/net/update_center.h"
#include "framework/net/update_data_entity.h"

namespace {

engine::UtcTime Now() { return engine::World::Current().clock().UtcNow(); }

// The hook is optional. MetaDownloadFinish passes no arguments when the download starts, while
// StartUnzip passes the elapsed time.
void Report(std::optional<AnalysisArgs> args) {
    if (AppHooks::Get().updateBaseMediator) AppHooks::Get().updateBaseMediator(args);
}

// "n/m" as two integers, or false.
bool ParseCount(const std::any& body, long long& done, long long& total) {
    // The pointer form of any_cast gives null for a body of another type instead of throwing, so
    // such an event is simply ignored.
    const auto* text = std::any_cast<std::string>(&body);
    if (!text) return false;
    const auto slash = text->find('/');
    if (slash == std::string::npos) return false;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto first = std::from_chars(begin, begin + slash, done);
    const auto second = std::from_chars(begin + slash + 1, end, total);
    // Each number must fill its whole side of the slash: "3/10" gives 3 and 10, while "3/", "
    // 3/10" and "3/10x" fail. The outputs may already be written on failure, so the caller must
    // test the result first.
    return first.ec == std::errc() && first.ptr == begin + slash && second.ec == std::errc() && second.ptr == end;
}

}  // namespace

// The callbacks capture this, so none may stay registered once the object is gone.
UpdateBaseMediator::~UpdateBaseMediator() { BaseUnBindUIEvent(); }

void UpdateBaseMediator::BaseBindUIEvent(engine::Ref<engine::Image> progressImage,
                                         engine::Ref<engine::Text> progressText,
                                         std::shared_ptr<Game::UIInfo> loginView,
                                         std::shared_ptr<Game::UIInfo> upfailView) {
    // Binding again must first remove the old callbacks, because the members that identify them to
    // the hub are overwritten below.
    BaseUnBindUIEvent();
    m_startTime = Now();
    m_img_fr_light = std::move(progressImage);
    m_txt_jd = std::move(progressText);
    s_loginView = std::move(loginView);
    s_upfailView = std::move(upfailView);
    // The bar's parent object stays hidden until MetaDownloadFinish knows there is content to
    // download.
    if (engine::Image* image = m_img_fr_light.Get())
        if (engine::Transform* holder = image->object().transform().parent()) holder->object().SetActive(false);

    // The callbacks are kept as members because BaseUnBindUIEvent has to hand the same ones back
    // to the hub.
    m_onCheckUpdateFinish = Lum::EvtObjCallback([this](const std::any& b) { CheckUpdateFinish(b); });
    m_onMetaDownloadFinish = Lum::EvtObjCallback([this](const std::any& b) { MetaDownloadFinish(b); });
    m_onDownloadCnt = Lum::EvtObjCallback([this](const std::any& b) { DonwloadCntProcess(b); });
    m_onStartUnzip = Lum::EvtCallback([this] { StartUnzip(); });
    m_onKeepUnzip = Lum::EvtObjCallback([this](const std::any& b) { UnzipProgress(b); });
    m_onUnzipCnt = Lum::EvtObjCallback([this](const std::any& b) { UnzipCntProcess(b); });
    m_onUnzipFinish = Lum::EvtCallback([this] { UnzipFinish(); });
    m_onUpdateFailed = Lum::EvtObjCallback([this](const std::any& b) { FileDownloadError(b); });
    using Hub = Lum::CrossCtxEvtManager;
    Hub::AddEvtListener("checkUpdateFinish", m_onCheckUpdateFinish);
    Hub::AddEvtListener("metaDownloadFinish", m_onMetaDownloadFinish);
    Hub::AddEvtListener("downloadSingleProgress", m_onDownloadCnt);
    Hub::AddNoArgEvtListener("startUnzip", m_onStartUnzip);
    Hub::AddEvtListener("keepUnzip", m_onKeepUnzip);
    Hub::AddEvtListener("unzipSingleProgress", m_onUnzipCnt);
    Hub::AddNoArgEvtListener("unzipFinish", m_onUnzipFinish);
    Hub::AddEvtListener("updateFailed", m_onUpdateFailed);
    m_bound = true;
}

void UpdateBaseMediator::BaseUnBindUIEvent() {
    // Closing, removal and destruction can all lead here for one mediator; the flag lets only the
    // first call after a binding do the work.
    if (!m_bound) return;
    m_bound = false;
    using Hub = Lum::CrossCtxEvtManager;
    Hub::RemoveEvtListener("checkUpdateFinish", m_onCheckUpdateFinish);
    Hub::RemoveEvtListener("metaDownloadFinish", m_onMetaDownloadFinish);
    Hub::RemoveEvtListener("downloadSingleProgress", m_onDownloadCnt);
    Hub::RemoveNoArgEvtListener("startUnzip", m_onStartUnzip);
    Hub::RemoveEvtListener("keepUnzip", m_onKeepUnzip);
    Hub::RemoveEvtListener("unzipSingleProgress", m_onUnzipCnt);
    Hub::RemoveNoArgEvtListener("unzipFinish", m_onUnzipFinish);
    Hub::RemoveEvtListener("updateFailed", m_onUpdateFailed);
}

void UpdateBaseMediator::SetProgress(double fill) {
    // Image and text are checked separately, so either one may be missing while the other still
    // updates.
    if (engine::Image* image = m_img_fr_light.Get()) image->SetFillAmount(static_cast<float>(fill));
    if (engine::Text* text = m_txt_jd.Get())
        text->SetText(Lum::StringFormat("{0}%", static_cast<int>(std::floor(fill * 100.0))));
}

void UpdateBaseMediator::ShowFailure(const std::any& body) {
    // UpdateMediator binds with a null failure view, so for that window a failed update goes
    // straight into the game.
    if (!s_upfailView) {
        SendNotification(CmdConstant::ENTER_GAME);
        return;
    }
    Game::UIManager::Instance().ShowUI(
        s_upfailView, [](engine::SceneObject&) {
            if (AppHooks::Get().addEvtListenerEvent) AppHooks::Get().addEvtListenerEvent();
        },
        body, true);
}

void UpdateBaseMediator::CheckUpdateFinish(const std::any& body) {
    // Only a std::string that is empty continues the update; a body of any other type enters the
    // game just as a non-empty text does.
    const auto* text = std::any_cast<std::string>(&body);
    if (text && text->empty())
        Lum::UpdateCenter::Instance()->DownloadMeta();
    else
        SendNotification(CmdConstant::ENTER_GAME);
}

void UpdateBaseMediator::MetaDownloadFinish(const std::any& body) {
    const auto* entity = std::any_cast<Lum::UpdateDataEntity>(&body);
    // A body that is not an UpdateDataEntity counts as a failure, the same as an entity with its
    // error set.
    if (!entity || entity->error) {
        ShowFailure(body);
        return;
    }
    // Decided on the contents, not the size text: an update that only removes files, or adds empty
    // ones, must still run.
    if (Lum::UpdateCenter::Instance()->ContentCount() == 0) {
        engine::Console().Warning("EnterGAME");
        SendNotification(CmdConstant::ENTER_GAME);
        return;
    }
    Lum::UpdateCenter::Instance()->StartNextDownload();
    if (engine::Image* image = m_img_fr_light.Get())
        if (engine::Transform* holder = image->object().transform().parent()) holder->object().SetActive(true);
    Report(std::nullopt);
    // This replaces the start time taken at binding, so the duration reported by StartUnzip leaves
    // out the version check and the metadata download.
    m_startTime = Now();
}

void UpdateBaseMediator::DonwloadCntProcess(const std::any& body) {
    long long done = 0;
    long long total = 0;
    // A zero total would make the fill infinite or NaN, and SetProgress converts it to int, which
    // is undefined for such values.
    if (!ParseCount(body, done, total) || total <= 0) return;
    // Downloading owns the first 0.8 of the bar: "1/3" fills about 0.267 and shows 26%.
    SetProgress(static_cast<double>(done) / static_cast<double>(total) * 0.8);
}

void UpdateBaseMediator::StartUnzip() {
    m_endTime = Now();
    // The clock's duration is converted to fractional milliseconds, so 1.5 seconds is reported as
    // 1500.
    Report(AnalysisArgs{{"parama", std::chrono::duration<double, std::milli>(GetDisTime()).count()}});
}

void UpdateBaseMediator::UnzipProgress(const std::any&) {}

void UpdateBaseMediator::UnzipCntProcess(const std::any& body) {
    const auto* fraction = std::any_cast<float>(&body);
    // The body must hold exactly a float; a double fails the cast and is ignored. NaN and infinity
    // are dropped because SetProgress converts the value to int.
    if (!fraction || !std::isfinite(*fraction)) return;
    // Unzipping takes the remaining fifth, starting where the download ended: a fraction of 0.25
    // fills about 0.85.
    SetProgress(static_cast<double>(*fraction) * (1.0 - 0.8) + 0.8);
}

void UpdateBaseMediator::UnzipFinish() {
    Game::UIManager::Instance().CloseAll();
    // Closing every window removes this mediator too: the completion must not need it.
    const auto complete = [] {
        engine::Console().Warning("ReloadComplete!!!!");
        Facade::Instance().SendNotification(CmdConstant::ENTER_GAME);
    };
    // With a root, the game is entered only after the reload steps have run; without one there is
    // nothing to reload through, so it is entered directly.
    if (Lum::UIRoot2d* root = Lum::UIRoot2d::Instance())
        root->Reload(complete);
    else
        complete();
}

void UpdateBaseMediator::FileDownloadError(const std::any& body) { ShowFailure(body); }
