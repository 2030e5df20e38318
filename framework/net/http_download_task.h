#pragma once
// Lum::HttpDownloadTask: downloads one URL into one file and survives interruption. Bytes go to
// "<target>.download" with a 20-byte tail behind them ("Vexa", the total, the count written; signed 64-bit
// little-endian), so a later task for the same target asks only for the missing range. Only a complete file
// is moved to the target.
//
//   auto task = std::make_shared<Lum::HttpDownloadTask>();
//   task->SavePath(dataPath + "/Update/a.zip");
//   task->SetExpectedSize(1234);                       // optional: the manifest's size
//   task->OnTaskFinishCallback([](Lum::HttpDownloadTask& t, const std::optional<Lum::Error>& e) { ... });
//   task->Start(Lum::HttpRequest(url));
//
// Rules:
// - Progress (at most once per whole percent, in order) and then exactly one finish reach the main thread
//   through the run loop. The task must be owned by a shared pointer.
// - The request always sends "Range: bytes=W-"; the reply's status and headers are judged before any body
//   byte is written. 200 restarts the file from 0; 206 must say "bytes a-b/t" with a = W: another start, or
//   another total on a resumed file, drops the temporary file and asks again from 0, once. More bytes than
//   announced stop the task and drop the temporary file. A total of 0 makes an empty target.
// - Each chunk (at most 8192 bytes) is one positioned write of the data and the new tail, then a flush; a
//   failed write (a full disk) cuts the file back to the last whole chunk and its tail.
// - The temporary file is held with an exclusive lock for the task's life: a second task on the same target
//   fails with (-1, "open '...': file is in use").
// - The request time-out covers connecting and the reply headers; a body that delivers nothing for 30 s
//   fails as a time-out and stays resumable.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/file_stream.h"
#include "engine/platform/http_client.h"
#include "framework/core/error.h"
#include "framework/net/http_request.h"

namespace Lum {

class HttpDownloadTask : public std::enable_shared_from_this<HttpDownloadTask> {
  public:
    using OnTaskFinish = std::function<void(HttpDownloadTask& task, const std::optional<Error>& error)>;
    using OnTaskProgress = std::function<void(HttpDownloadTask& task, int curCount, int totalCount)>;
    static constexpr int MaxRead = 8192;
    static constexpr int FileTailLength = 20;
    static constexpr std::array<std::uint8_t, 4> VerifyCode{'V', 'e', 'x', 'a'};
    static constexpr long kReadTimeoutMs = 30000;

    HttpDownloadTask() = default;
    ~HttpDownloadTask();

    const std::string& SavePath() const { return m_filePath; }
    void SavePath(std::string path) { m_filePath = std::move(path); }
    const std::string& FileName() const { return m_fileName; }
    void OnTaskFinishCallback(OnTaskFinish callback) { m_onTaskFinish = std::move(callback); }
    void OnTaskProgressCallback(OnTaskProgress callback) { m_onTaskProgress = std::move(callback); }
    // The size the file must have (-1: any). A temporary file recording another total is not resumed; a
    // reply announcing another total fails with (-1, "size differs from the manifest").
    void SetExpectedSize(std::int64_t bytes) { m_expectedBytes = bytes; }
    // Tests: the body's read time-out.
    void SetReadTimeoutMs(long ms) { m_readTimeoutMs = ms; }

    void Start(HttpRequest request);
    void Start(const std::string& url);
    void SetError(Error error) { m_error = std::move(error); }

    // Main thread (HttpRunLoopParam).
    void Finish();
    void Progress(std::int64_t cur, std::int64_t total);

    // The tail's reading of a temporary file: resumable when at least 20 bytes long, tagged, its written
    // count equal to the length - 20 and below its total.
    struct Tail {
        bool resumable = false;
        std::int64_t total = 0;
        std::int64_t written = 0;
    };
    static Tail ReadTail(engine::FileStream& file);
    static std::array<std::uint8_t, FileTailLength> MakeTail(std::int64_t total, std::int64_t written);

    std::int64_t TotalBytes() const { return m_totalBytes; }
    std::int64_t WrittenBytes() const { return m_writedBytes; }

  private:
    void PrepareFiles();
    void QueueWorker();
    void WorkerStep();
    // One request from the current W; true when it asks to be run again from 0.
    bool Transfer();
    void Fail(int code, std::string description);
    void CloseTemporary();
    void EmptyTemporary();

    std::string m_filePath;
    std::string m_fileName;
    std::string m_midFilePath;
    std::string m_midFileName;
    std::int64_t m_totalBytes = 0;
    std::int64_t m_writedBytes = 0;
    std::int64_t m_expectedBytes = -1;
    int m_curProcess = 0;
    std::unique_ptr<engine::FileStream> m_midFile;
    std::array<std::uint8_t, MaxRead + FileTailLength> m_byteBuffer{};
    HttpRequest m_rawRequest{""};
    engine::HttpClientRequest m_webRequest;
    std::optional<Error> m_error;
    OnTaskFinish m_onTaskFinish;
    OnTaskProgress m_onTaskProgress;
    long m_readTimeoutMs = kReadTimeoutMs;
    bool m_started = false;
};

}  // namespace Lum
