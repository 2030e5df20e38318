#pragma once
// Lum::HttpDataTask: runs one request on the global thread pool, keeps the reply in memory, and calls its
// callback once, on the main thread, from the run loop. A host failure (see HttpUtil::IsHostError) with a
// fallback host left is retried there before anything is reported.
//
//   auto task = std::make_shared<Lum::HttpDataTask>();
//   task->OnTaskFinishCallback([](const auto& task, const std::string& text, const std::optional<Lum::Error>& e) { ... });
//   task->Start(Lum::HttpRequest("http://127.0.0.1:8080/meta.json"));
//
// The task must be owned by a shared pointer: the queued worker step and the run-loop message each hold it.
// The reply text is the bytes received as UTF-8, each invalid sequence replaced by U+FFFD; it is "" when
// nothing was read and after an error status. A reply larger than MaxReplyBytes stops with kind 17
// (HttpOtherError) and no text.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/http_client.h"
#include "framework/core/error.h"
#include "framework/net/http_request.h"

namespace Lum {

class HttpDataTask : public std::enable_shared_from_this<HttpDataTask> {
  public:
    using OnDataTaskFinish = std::function<void(const std::shared_ptr<HttpDataTask>& task, const std::string& text,
                                                const std::optional<Error>& error)>;
    static constexpr std::size_t kDefaultMaxReplyBytes = 16u << 20;

    HttpDataTask() = default;

    void OnTaskFinishCallback(OnDataTaskFinish callback) { m_onTaskFinish = std::move(callback); }
    void Start(HttpRequest request);

    // The finish step, on the main thread (HttpRunLoopParam).
    void Finish();

    const HttpRequest& RawRequest() const { return m_rawRequest; }
    const HttpURL& CurURL() const { return m_curURL; }

    static std::size_t MaxReplyBytes();
    static void MaxReplyBytes(std::size_t bytes);
    static void ResetMaxReplyBytes();

  private:
    void QueueWorker();
    void WorkerStep();
    void Notify();
    void Clean();

    HttpRequest m_rawRequest{""};
    HttpURL m_curURL;
    engine::HttpClientRequest m_webRequest;
    std::string m_ms;
    std::optional<Error> m_error;
    OnDataTaskFinish m_onTaskFinish;
};

// The bytes as UTF-8 text; every invalid sequence becomes U+FFFD.
std::string DecodeUtf8Replacing(const std::string& bytes);

}  // namespace Lum
