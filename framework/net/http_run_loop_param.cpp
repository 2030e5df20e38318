#include "framework/net/http_run_loop_param.h"

#include "framework/core/runloop.h"
#include "framework/net/http_data_task.h"

namespace Lum {

std::shared_ptr<HttpRunLoopParam> HttpRunLoopParam::New() {
    if (auto kept = Runloop::CreateObserverFromRecycle<HttpRunLoopParam>()) return kept;
    return std::make_shared<HttpRunLoopParam>();
}

void HttpRunLoopParam::Operate() {
    if (m_dataTask && m_msgType == HttpTaskFinish) m_dataTask->Finish();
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

}  // namespace Lum
