#pragma once
// Lum::UpdateCenter: the remote resource update, made on first use.
//
//   Lum::UpdateCenter::Instance()->InitUpdateCheckData(url);
//   Lum::UpdateCenter::Instance()->StartCheckUpdate();   // then "checkUpdateFinish" on the cross hub
//
// Events on Lum::CrossCtxEvtManager: "checkUpdateFinish" (std::string: "" on success, "拉取meta.json失败" on
// failure) and "metaDownloadFinish" (Lum::UpdateDataEntity). This build downloads no update: DownloadMeta
// reports a failure at the next run-loop step and StartNextDownload only warns.
#include <string>

#include "framework/core/singleton.h"
#include "framework/net/enum_update_step.h"

namespace Lum {

struct UpdateCheckData {
    std::string url;
};

class UpdateCenter : public Singleton<UpdateCenter> {
  public:
    void InitUpdateCheckData(std::string url);
    void StartCheckUpdate();
    void DownloadMeta();
    void StartNextDownload();

    EnumUpdateStep Step() const { return m_step; }
    const UpdateCheckData& CheckData() const { return m_checkData; }

  private:
    friend class Singleton<UpdateCenter>;
    UpdateCenter() = default;

    EnumUpdateStep m_step = EnumUpdateStep::kNoneStep;
    UpdateCheckData m_checkData;
};

}  // namespace Lum
