#pragma once
// Lum::HttpRunLoopParam: the run-loop message that brings an HTTP task's finish (and a download's progress)
// to the main thread. It holds its task, so a queued message keeps the task alive until it has run; a
// message dropped with a destroyed run loop frees the task and no callback runs.
//
//   Lum::HttpRunLoopParam::New()->SendDataTaskFinishMsg(task);   // any thread
#include <cstdint>
#include <memory>

#include "framework/core/runloop_observer.h"

namespace Lum {

class HttpDataTask;
class HttpDownloadTask;

class HttpRunLoopParam : public RunloopObserver, public std::enable_shared_from_this<HttpRunLoopParam> {
  public:
    static constexpr int HttpTaskFinish = 1;
    static constexpr int HttpTaskProgress = 2;

    // A kept message from the run loop's recycle store, or a new one. Any thread.
    static std::shared_ptr<HttpRunLoopParam> New();

    void Operate() override;
    void Reset() override;

    void SendDataTaskFinishMsg(std::shared_ptr<HttpDataTask> task);
    void SendDownloadFinishMsg(std::shared_ptr<HttpDownloadTask> task);
    void SendDownloadProgressMsg(std::shared_ptr<HttpDownloadTask> task, std::int64_t cur, std::int64_t total);

    int m_msgType = 0;
    std::shared_ptr<HttpDataTask> m_dataTask;
    std::shared_ptr<HttpDownloadTask> m_downloadTask;
    std::int64_t m_curBytes = 0;
    std::int64_t m_totalBytes = 0;
};

}  // namespace Lum
