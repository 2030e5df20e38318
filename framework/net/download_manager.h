#pragma once
// Lum::DownloadManager: the entry point of resumable downloads and the host of the framework's run loop.
//
//   Lum::DownloadManager::Instance()->StartDownLoad(url, dataPath + "/Update/a.zip",
//       [](Lum::HttpDownloadTask& task, const std::optional<Lum::Error>& error) { ... }, nullptr);
//
// Init (when the manager is made) adds a Lum::Runloop to the manager's object and names the object
// "RunLoop"; the newest run loop takes over, so the start-up finds this one. It also runs the update
// recovery (UpdateCenter::Recover) before anything reads resources.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"
#include "framework/net/http_download_task.h"

namespace Lum {

class DownloadManager : public SingletonMonoBehaviorAutoCreateNoDestroy<DownloadManager> {
  public:
    void Init() override;

    // A GET of `url` with a time-out of 1 s, into `localSavePath`; either callback may be none.
    std::shared_ptr<HttpDownloadTask> StartDownLoad(const std::string& url, const std::string& localSavePath,
                                                    HttpDownloadTask::OnTaskFinish finishCallback,
                                                    HttpDownloadTask::OnTaskProgress progressCallback,
                                                    std::int64_t expectedSize = -1);
};

}  // namespace Lum
