#include "framework/net/http_run_loop_param.h"

#include "framework/core/runloop.h"
#include "framework/net/http_data_task.h"
#include "framework/net/http_download_task.h"

namespace Lum {

std::shared_ptr<HttpRunLoopParam> HttpRunLoopParam::New() {
    if (auto kept = Runloop::CreateObserverFromRecycle<HttpRunLoopParam>()) return kept;
    return std::make_shared<HttpRunLoopParam>();
}

void HttpRunLoopParam::Operate() {
    if (m_dataTask && m_msgType == HttpTaskFinish) m_dataTask->Finish();
    if (m_downloadTask && m_msgType == HttpTaskFinish) m_downloadTask->Finish();
    if (m_downloadTask && m_msgType == HttpTaskProgress) m_downloadTask->Progress(m_curBytes, m_totalBytes);
}

void HttpRunLoopParam::Reset() {
    m_msgType = 0;
    m_curBytes = 0;
    m_totalBytes = 0;
    m_dataTask.reset();
    m_downloadTask.reset();
}

void HttpRunLoopParam::SendDataTaskFinishMsg(std::shared_ptr<HttpDataTask> task) {
    m_msgType = HttpTaskFinish;
    m_dataTask = std::move(task);
    Runloop::Add(shared_from_this());
}

void HttpRunLoopParam::SendDownloadFinishMsg(std::shared_ptr<HttpDownloadTask> task) {
    m_msgType = HttpTaskFinish;
    m_downloadTask = std::move(task);
    Runloop::Add(shared_from_this());
}

void HttpRunLoopParam::SendDownloadProgressMsg(std::shared_ptr<HttpDownloadTask> task, std::int64_t cur,
                                               std::int64_t total) {
    m_msgType = HttpTaskProgress;
    m_downloadTask = std::move(task);
    m_curBytes = cur;
    m_totalBytes = total;
    Runloop::Add(shared_from_this());
}

}  // namespace Lum
