#pragma once
// UpdateBaseMediator: drives the update window's progress bar from the update controller's events on the
// cross-context hub, then reloads the UI and enters the game.
//
//   BaseBindUIEvent(view.m_img_fr_light, view.m_txt_jd, UI::s_loginView, nullptr);   // BindUIData
//   BaseUnBindUIEvent();                                                             // WinClose
//
// The bar is the image's fill amount: downloads fill 0 to DIV (0.8), installing DIV to 1; the text is
// "{0}%" with the fill x 100 rounded down. "checkUpdateFinish" "" downloads the manifest, any other text
// enters the game; "metaDownloadFinish" with an error, or "updateFailed", shows the failure window when one
// is set and otherwise enters the game; with no contents (whatever the size text) the game is entered at
// once; "unzipFinish" closes every window, reloads the UI root, then enters the game. A progress text that
// does not parse, or has a total <= 0, is ignored.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "framework/core/hub_callback.h"

class UpdateBaseMediator : public Game::GameMediator {
  public:
    using GameMediator::GameMediator;
    ~UpdateBaseMediator() override;

    static constexpr float DIV = 0.8f;
    static constexpr const char* kEvents[] = {"checkUpdateFinish", "metaDownloadFinish", "downloadSingleProgress",
                                              "startUnzip",        "keepUnzip",          "unzipSingleProgress",
                                              "unzipFinish",       "updateFailed"};

    engine::Ref<engine::Image> m_img_fr_light;
    engine::Ref<engine::Text> m_txt_jd;
    std::shared_ptr<Game::UIInfo> s_loginView;
    std::shared_ptr<Game::UIInfo> s_upfailView;
    std::map<std::string, std::string> m_paramDic;
    engine::UtcTime m_startTime{};
    engine::UtcTime m_endTime{};

    void BaseBindUIEvent(engine::Ref<engine::Image> progressImage, engine::Ref<engine::Text> progressText,
                         std::shared_ptr<Game::UIInfo> loginView, std::shared_ptr<Game::UIInfo> upfailView);
    void BaseUnBindUIEvent();
    engine::UtcTime::duration GetDisTime() const { return m_endTime - m_startTime; }

    void CheckUpdateFinish(const std::any& body);
    void MetaDownloadFinish(const std::any& body);
    void DonwloadCntProcess(const std::any& body);
    void StartUnzip();
    void UnzipProgress(const std::any& body);
    void UnzipCntProcess(const std::any& body);
    void UnzipFinish();
    void FileDownloadError(const std::any& body);

  private:
    // In double, so 0.5 of the installing shows 90 % and not 89 %.
    void SetProgress(double fill);
    void ShowFailure(const std::any& body);

    bool m_bound = false;
    Lum::EvtObjCallback m_onCheckUpdateFinish;
    Lum::EvtObjCallback m_onMetaDownloadFinish;
    Lum::EvtObjCallback m_onDownloadCnt;
    Lum::EvtCallback m_onStartUnzip;
    Lum::EvtObjCallback m_onKeepUnzip;
    Lum::EvtObjCallback m_onUnzipCnt;
    Lum::EvtCallback m_onUnzipFinish;
    Lum::EvtObjCallback m_onUpdateFailed;
};
