#include "framework/net/update_center.h"

#include <any>
#include <memory>

#include "engine/core/console.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"
#include "framework/core/runloop.h"
#include "framework/net/http_default_request.h"
#include "framework/net/update_data_entity.h"

namespace Lum {

namespace {

class PublishLater : public RunloopObserver {
  public:
    explicit PublishLater(std::function<void()> publish) : m_publish(std::move(publish)) {}
    void Operate() override { m_publish(); }

  private:
    std::function<void()> m_publish;
};

}  // namespace

void UpdateCenter::InitUpdateCheckData(std::string url) {
    m_step = EnumUpdateStep::kCheckStep;
    m_checkData = UpdateCheckData{std::move(url)};
}

void UpdateCenter::StartCheckUpdate() {
    HttpDefaultRequest request;
    request.StartGet(m_checkData.url, [](const std::string&, const std::optional<Error>& error) {
        CrossCtxEvtManager::PubEvt("checkUpdateFinish",
                                   std::any(std::string(error ? "拉取meta.json失败" : "")));
    });
}

void UpdateCenter::DownloadMeta() {
    m_step = EnumUpdateStep::kDownloadMetaStep;
    Runloop::Add(std::make_shared<PublishLater>([] {
        Error error;
        error.Domain(ErrorDomain::Http);
        error.Code(ErrorCode::HttpOtherError);
        error.Description("no update download in this build");
        CrossCtxEvtManager::PubEvt("metaDownloadFinish", std::any(UpdateDataEntity{"", error}));
    }));
}

void UpdateCenter::StartNextDownload() {
    engine::Console().Warning("UpdateCenter: no update download in this build");
}

}  // namespace Lum
