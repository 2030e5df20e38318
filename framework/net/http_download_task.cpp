#include "framework/net/http_download_task.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"
#include "framework/net/http_run_loop_param.h"
#include "framework/net/http_util.h"

namespace Lum {

namespace {

void PutLe64(std::uint8_t* out, std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int64_t GetLe64(const std::uint8_t* in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return static_cast<std::int64_t>(v);
}

// A decimal number from 0 to 2^63 - 1, nothing else.
bool ParseCount(std::string_view text, std::int64_t& out) {
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "bytes a-b/t", strictly.
bool ParseContentRange(std::string_view text, std::int64_t& start, std::int64_t& total) {
    text = Trim(text);
    if (!text.starts_with("bytes ")) return false;
    text.remove_prefix(6);
    const std::size_t dash = text.find('-');
    const std::size_t slash = text.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash) return false;
    std::int64_t end = 0;
    return ParseCount(text.substr(0, dash), start) && ParseCount(text.substr(dash + 1, slash - dash - 1), end) &&
           ParseCount(text.substr(slash + 1), total) && start <= end && end < total;
}

std::optional<std::string> Header(const engine::HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return value;
    }
    return std::nullopt;
}

}  // namespace

HttpDownloadTask::~HttpDownloadTask() = default;

std::array<std::uint8_t, HttpDownloadTask::FileTailLength> HttpDownloadTask::MakeTail(std::int64_t total,
                                                                                    std::int64_t written) {
    std::array<std::uint8_t, FileTailLength> tail{};
    std::copy(VerifyCode.begin(), VerifyCode.end(), tail.begin());
    PutLe64(tail.data() + 4, total);
    PutLe64(tail.data() + 12, written);
    return tail;
}

HttpDownloadTask::Tail HttpDownloadTask::ReadTail(engine::FileStream& file) {
    Tail tail;
    const std::int64_t length = file.Length();
    if (length < FileTailLength) return tail;
    std::array<std::uint8_t, FileTailLength> bytes{};
    file.Seek(length - FileTailLength);
    if (file.Read(bytes) != bytes.size()) return tail;
    if (!std::equal(VerifyCode.begin(), VerifyCode.end(), bytes.begin())) return tail;
    tail.total = GetLe64(bytes.data() + 4);
    tail.written = GetLe64(bytes.data() + 12);
    tail.resumable = tail.written >= 0 && tail.written == length - FileTailLength && tail.written < tail.total;
    return tail;
}

void HttpDownloadTask::Start(const std::string& url) {
    HttpRequest request(url);
    request.SetGetMethod();
    request.Timeout(1);
    Start(std::move(request));
}

void HttpDownloadTask::Start(HttpRequest request) {
    m_rawRequest = std::move(request);
    // The finish needs a loop to run in.
    if (engine::MainThread::IsCurrent()) Runloop::Instance();
    if (m_filePath.empty()) {
        Fail(-1, "File path is empty");
    } else {
        std::replace(m_filePath.begin(), m_filePath.end(), '\\', '/');
        const std::size_t slash = m_filePath.rfind('/');
        m_fileName = slash == std::string::npos ? m_filePath : m_filePath.substr(slash + 1);
        m_midFilePath = m_filePath + ".download";
        m_midFileName = m_fileName + ".download";
        PrepareFiles();
        if (!m_error) m_webRequest = HttpUtil::GenHttpWebRequest(m_rawRequest, m_error);
    }
    m_started = true;
    QueueWorker();
}

void HttpDownloadTask::PrepareFiles() {
    try {
        if (engine::fs::FileExists(m_filePath)) {
            engine::fs::ClearReadOnly(m_filePath);
            engine::fs::DeleteFile(m_filePath);
        }
        const std::string folder = std::filesystem::path(m_midFilePath).parent_path().string();
        if (!folder.empty() && !engine::fs::DirectoryExists(folder)) engine::fs::CreateDirectories(folder);
        // Held for the task's life: a second task on this target is refused, not interleaved.
        m_midFile = std::make_unique<engine::FileStream>(m_midFilePath, engine::FileMode::OpenOrCreate,
                                                         engine::FileAccess::ReadWrite, true);
        const Tail tail = ReadTail(*m_midFile);
        if (tail.resumable && (m_expectedBytes < 0 || tail.total == m_expectedBytes)) {
            m_totalBytes = tail.total;
            m_writedBytes = tail.written;
        } else {
            EmptyTemporary();
            m_totalBytes = 0;
            m_writedBytes = 0;
        }
    } catch (const std::exception& e) {
        m_midFile.reset();
        Fail(-1, e.what());
    }
}

void HttpDownloadTask::QueueWorker() {
    engine::ThreadPool::Global().Queue([self = shared_from_this()] { self->WorkerStep(); });
}

void HttpDownloadTask::Fail(int code, std::string description) {
    Error error;
    error.Code(code);
    error.Description(std::move(description));
    m_error = std::move(error);
}

void HttpDownloadTask::WorkerStep() {
    if (!m_error && m_midFile) {
        try {
            if (Transfer() && !m_error) {
                // The reply's bytes did not start where the file ends: once more, from 0.
                EmptyTemporary();
                m_writedBytes = 0;
                m_totalBytes = 0;
                if (Transfer() && !m_error) Fail(-1, "Content-Range does not start at the requested byte");
            }
        } catch (const std::exception& e) {
            Fail(-1, e.what());
        }
    }
    HttpRunLoopParam::New()->SendDownloadFinishMsg(shared_from_this());
}

bool HttpDownloadTask::Transfer() {
    const std::int64_t from = m_writedBytes;
    engine::HttpClientRequest web = m_webRequest;
    web.headers.emplace_back("Range", fmt::format("bytes={}-", from));
    web.readTimeoutMs = m_readTimeoutMs;
    bool restart = false;
    bool judged = false;
    const std::string folder = std::filesystem::path(m_midFilePath).parent_path().string();

    auto onHeaders = [&](int status, const std::string& reason, const engine::HttpHeaders& headers) {
        judged = true;
        std::int64_t total = 0;
        if (status == 200) {
            const auto length = Header(headers, "Content-Length");
            if (!length || !ParseCount(Trim(*length), total)) {
                Fail(-1, "Content-Length is null");
                return;
            }
            // A reply that ignores the range is the whole resource.
            EmptyTemporary();
            m_writedBytes = 0;
        } else if (status == 206) {
            std::int64_t start = 0;
            const auto range = Header(headers, "Content-Range");
            if (!range || !ParseContentRange(*range, start, total)) {
                Fail(-1, "Content-Range is null");
                return;
            }
            if (start != from || (from > 0 && total != m_totalBytes)) {
                restart = true;
                return;
            }
        } else {
            Fail(status, reason);
            return;
        }
        if (m_expectedBytes >= 0 && total != m_expectedBytes) {
            Fail(-1, "size differs from the manifest");
            return;
        }
        if (total != m_totalBytes) {
            EmptyTemporary();
            m_writedBytes = 0;
        }
        m_totalBytes = total;
        const std::int64_t missing = total - m_writedBytes;
        const std::int64_t free = engine::fs::FreeSpace(folder);
        if (free >= 0 && free < missing) Fail(-1, fmt::format("not enough free space: need {} bytes", missing));
    };

    auto onChunk = [&](std::string_view bytes) -> int {
        if (m_error || restart || !judged) return engine::kHttpStop;
        const auto n = static_cast<std::int64_t>(bytes.size());
        if (m_writedBytes + n > m_totalBytes) {
            Fail(-1, "more bytes than announced");
            EmptyTemporary();
            m_writedBytes = 0;
            m_totalBytes = 0;
            return engine::kHttpStop;
        }
        const std::int64_t before = m_writedBytes;
        std::memcpy(m_byteBuffer.data(), bytes.data(), bytes.size());
        const auto tail = MakeTail(m_totalBytes, before + n);
        std::copy(tail.begin(), tail.end(), m_byteBuffer.begin() + n);
        try {
            m_midFile->WriteAt(before, std::span(m_byteBuffer.data(), bytes.size() + FileTailLength));
            m_midFile->Flush();
        } catch (const std::exception& e) {
            // Back to the last whole chunk, so the file stays resumable; that needs no new space.
            try {
                const Tail kept = ReadTail(*m_midFile);
                if (!(kept.resumable && kept.written == before && m_midFile->Length() == before + FileTailLength)) {
                    m_midFile->SetLength(before);
                    m_midFile->Seek(before);
                    m_midFile->Write(MakeTail(m_totalBytes, before));
                    m_midFile->Flush();
                }
            } catch (const std::exception&) {
                EmptyTemporary();
                m_writedBytes = 0;
                m_totalBytes = 0;
            }
            Fail(-1, e.what());
            return engine::kHttpStop;
        }
        m_writedBytes = before + n;
        if (m_totalBytes > 0) {
            const int percent = static_cast<int>(static_cast<double>(m_writedBytes) /
                                                 static_cast<double>(m_totalBytes) * 100.0);
            if (percent != m_curProcess) {
                m_curProcess = percent;
                HttpRunLoopParam::New()->SendDownloadProgressMsg(shared_from_this(), m_writedBytes, m_totalBytes);
            }
        }
        return engine::kHttpContinue;
    };

    const engine::HttpClientResult result = engine::HttpClient().Perform(web, onHeaders, onChunk);
    if (restart) return true;
    if (m_error) return false;
    if (result.failure != engine::kHttpOk) {
        if (result.failure == engine::kHttpProtocolError && result.status >= 400) {
            if (result.status == 416) {
                EmptyTemporary();
                m_writedBytes = 0;
                m_totalBytes = 0;
            }
            Fail(result.status, result.reason);
        } else {
            HttpUtil::GenHttpError(result, m_error);
        }
        return false;
    }
    if (m_writedBytes != m_totalBytes) {
        Fail(-1, "Server disconnect");
        return false;
    }
    // Complete (a total of 0 gives an empty file).
    m_midFile->SetLength(m_totalBytes);
    // Not synced to disk here: a download is checked against its manifest before any use, and the update
    // syncs what it installs before its journal exists.
    m_midFile->Flush();
    m_midFile.reset();
    engine::fs::Move(m_midFilePath, m_filePath, true);
    return false;
}

void HttpDownloadTask::Progress(std::int64_t cur, std::int64_t total) {
    if (!m_onTaskProgress) return;
    const auto narrow = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); };
    m_onTaskProgress(*this, narrow(cur), narrow(total));
}

void HttpDownloadTask::Finish() {
    m_rawRequest.MoveNextCandidateHost();
    if (m_started && m_midFile && m_rawRequest.CurCandidateURL() && HttpUtil::IsHostError(m_error)) {
        // The fallback host asks for the remaining range: the counts are kept.
        m_error.reset();
        m_webRequest = HttpUtil::GenCandidateHttpWebRequest(m_rawRequest, m_error);
        QueueWorker();
        return;
    }
    CloseTemporary();
    OnTaskFinish callback = std::move(m_onTaskFinish);
    m_onTaskFinish = nullptr;
    m_onTaskProgress = nullptr;
    if (callback) callback(*this, m_error);
}

void HttpDownloadTask::EmptyTemporary() {
    // An empty file is left alone: the file system flushes a file cut to 0 when it is closed, which would
    // cost a whole sync at the end of every fresh download.
    if (m_midFile->Length() > 0) m_midFile->SetLength(0);
}

void HttpDownloadTask::CloseTemporary() {
    if (!m_midFile) return;
    std::int64_t length = 0;
    try {
        length = m_midFile->Length();
    } catch (const std::exception&) {
        length = -1;
    }
    m_midFile.reset();
    // A temporary file that holds nothing is no partial download.
    if (length == 0) engine::fs::DeleteFile(m_midFilePath);
}

}  // namespace Lum
