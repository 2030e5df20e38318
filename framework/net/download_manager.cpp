#include "framework/net/download_manager.h"

#include "engine/core/scene_object.h"
#include "framework/core/runloop.h"
#include "framework/net/update_center.h"

namespace Lum {

void DownloadManager::Init() {
    object().AddComponent<Runloop>();
    object().SetName("RunLoop");
    // Before anything reads resources: a committed update is finished, an uncommitted one forgotten.
    UpdateCenter::Recover();
}

std::shared_ptr<HttpDownloadTask> DownloadManager::StartDownLoad(const std::string& url,
                                                                 const std::string& localSavePath,
                                                                 HttpDownloadTask::OnTaskFinish finishCallback,
                                                                 HttpDownloadTask::OnTaskProgress progressCallback,
                                                                 std::int64_t expectedSize) {
    HttpRequest request(url);
    request.SetGetMethod();
    request.Timeout(1);
    auto task = std::make_shared<HttpDownloadTask>();
    task->SavePath(localSavePath);
    task->SetExpectedSize(expectedSize);
    task->OnTaskFinishCallback(std::move(finishCallback));
    task->OnTaskProgressCallback(std::move(progressCallback));
    task->Start(std::move(request));
    return task;
}

}  // namespace Lum
