#include "framework/net/http_data_task.h"

#include <atomic>

#include "engine/platform/main_thread.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"
#include "framework/net/http_run_loop_param.h"
#include "framework/net/http_util.h"

namespace Lum {

namespace {

std::atomic<std::size_t> g_maxReplyBytes{HttpDataTask::kDefaultMaxReplyBytes};

// Length of the valid UTF-8 sequence at bytes[i], or 0 (the maximal-subpart rule decides how much a
// replacement covers: see DecodeUtf8Replacing).
size_t ValidSequence(const std::string& bytes, size_t i, size_t& invalidLength) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    invalidLength = 1;
    if (lead < 0x80) return 1;
    size_t need;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= bytes.size()) return 0;
        const unsigned char c = byte(i + k);
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (c < lo || c > hi) return 0;
        invalidLength = k + 1;  // a valid prefix so far: a cut here is replaced as one
    }
    return need + 1;
}

}  // namespace

std::string DecodeUtf8Replacing(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t invalidLength = 1;
        const size_t length = ValidSequence(bytes, i, invalidLength);
        if (length > 0) {
            out.append(bytes, i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            i += invalidLength;
        }
    }
    return out;
}

std::size_t HttpDataTask::MaxReplyBytes() {
    return g_maxReplyBytes.load();
}

void HttpDataTask::MaxReplyBytes(std::size_t bytes) {
    g_maxReplyBytes.store(bytes);
}

void HttpDataTask::ResetMaxReplyBytes() {
    MaxReplyBytes(kDefaultMaxReplyBytes);
}

void HttpDataTask::Start(HttpRequest request) {
    m_rawRequest = std::move(request);
    m_webRequest = HttpUtil::GenHttpWebRequest(m_rawRequest, m_error);
    m_curURL = m_rawRequest.GetFinalURL();
    // The finish needs a loop to run in.
    if (engine::MainThread::IsCurrent()) Runloop::Instance();
    QueueWorker();
}

void HttpDataTask::QueueWorker() {
    engine::ThreadPool::Global().Queue([self = shared_from_this()] { self->WorkerStep(); });
}

void HttpDataTask::WorkerStep() {
    if (!m_error) {
        m_ms.clear();
        const std::size_t cap = MaxReplyBytes();
        const engine::HttpClientResult result = engine::HttpClient().Perform(
            m_webRequest, nullptr, [this, cap](std::string_view bytes) {
                if (m_ms.size() + bytes.size() > cap) return static_cast<int>(engine::kHttpMessageLengthLimit);
                m_ms.append(bytes);
                return engine::kHttpContinue;
            });
        if (result.failure != engine::kHttpOk) {
            HttpUtil::GenHttpError(result, m_error);
            if (result.failure == engine::kHttpProtocolError || result.failure == engine::kHttpMessageLengthLimit) {
                m_ms.clear();
            }
        }
    }
    HttpRunLoopParam::New()->SendDataTaskFinishMsg(shared_from_this());
}

void HttpDataTask::Finish() {
    m_rawRequest.MoveNextCandidateHost();
    if (m_rawRequest.CurCandidateURL() && HttpUtil::IsHostError(m_error)) {
        Clean();
        m_webRequest = HttpUtil::GenCandidateHttpWebRequest(m_rawRequest, m_error);
        m_curURL = *m_rawRequest.CurCandidateURL();
        QueueWorker();
        return;
    }
    Notify();
    Clean();
}

void HttpDataTask::Notify() {
    // Called once: dropping the callback also breaks a cycle through a callback that holds the task.
    OnDataTaskFinish callback = std::move(m_onTaskFinish);
    m_onTaskFinish = nullptr;
    if (!callback) return;
    callback(shared_from_this(), DecodeUtf8Replacing(m_ms), m_error);
}

void HttpDataTask::Clean() {
    m_webRequest = engine::HttpClientRequest{};
    m_error.reset();
    m_ms.clear();
    m_ms.shrink_to_fit();
}

}  // namespace Lum
