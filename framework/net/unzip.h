#pragma once
// Lum::Unzip: unpacks one zip archive into a folder on a worker thread, reporting progress and the end on
// the main thread through the run loop. Lum::UnzipEvent carries those reports.
//
//   auto job = Lum::Unzip::Create(dataPath + "/Update/a.zip", dataPath + "/Update/.stage/");
//   job->Start("meta.json",
//              [](Lum::Unzip& job, const std::optional<Lum::Error>& error) { ... },   // once, main thread
//              [](Lum::Unzip& job, int n, int count) { ... });                         // per new percent
//
// Rules (an archive comes from the network: it must not write outside its folder or fill the disk):
// - Entries are read in archive order. Progress is posted when the ceiling percentage (100 n + count - 1) /
//   count changes, computed before the skip test; names that begin with a skip entry are not written.
// - Refused, recorded as a failure (description only) while the job goes on: an unsafe name (absolute, a
//   "." or ".." segment, an empty segment, a backslash, a NUL or control byte, a ":" in the first segment,
//   not UTF-8, too long), a symbolic-link entry, an entry that would be written through a symbolic link in
//   the destination tree, and an entry that gives more bytes than it declares.
// - A whole job whose declared total passes SetMaxTotalBytes (2 GiB) or the destination's free space writes
//   nothing and finishes with that error.
// - A file entry is written in 8192-byte blocks to a temporary name beside it, then renamed over the
//   destination: a failed entry (input or output failure, CRC mismatch, encrypted entry, unsupported
//   method, full disk) leaves no partial file and any earlier file in place. A file's folder must exist
//   (made by an earlier folder entry, or there before); a folder entry makes its folders.
// - The finish carries the last failure. On the main thread the archive is closed before the callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/bundles/zip_reader.h"
#include "framework/core/error.h"
#include "framework/core/runloop_observer.h"

namespace Lum {

class Unzip;

class UnzipEvent : public RunloopObserver {
  public:
    static constexpr int UnzipProgress = 1;
    static constexpr int UnzipFinish = 2;

    UnzipEvent() = default;
    explicit UnzipEvent(std::shared_ptr<Unzip> unzip) : m_unzip(std::move(unzip)) {}

    void Operate() override;
    void Reset() override;

    std::shared_ptr<Unzip> m_unzip;
    std::optional<Error> m_error;
    int m_curCount = 0;
    int m_totalCount = 0;
    int m_eventType = 0;
};

class Unzip : public std::enable_shared_from_this<Unzip> {
  public:
    using OnUnzipProgress = std::function<void(Unzip& unzip, int curCount, int totalCount)>;
    using OnUnzipFinish = std::function<void(Unzip& unzip, const std::optional<Error>& error)>;
    static constexpr std::uint64_t kDefaultMaxTotalBytes = 2ull * 1024 * 1024 * 1024;
    static constexpr std::size_t kBlockSize = 8192;

    // Makes the destination folder when it is missing; the path gets a trailing "/".
    static std::shared_ptr<Unzip> Create(std::string srcZipPath, std::string destPath);
    Unzip(std::string srcZipPath, std::string destPath);

    // Main thread: adds the skip entry, keeps the callbacks (either may be none), opens, queues the job.
    void Start(const std::string& ignoreFileName, OnUnzipFinish finishCallback, OnUnzipProgress progressCallback);

    void AddIgnoreEntry(std::string fileName);
    const std::optional<Error>& GetError() const { return m_error; }
    bool Open();
    bool OpenWithStream(std::span<const std::uint8_t> bytes);
    void SetMaxTotalBytes(std::uint64_t bytes) { maxTotalBytes_ = bytes; }

    // Step-wise, on the calling thread.
    int EntryCount() const;
    void BeginUnzip() { m_iterator = 0; }
    bool HasNextEntry() const;
    bool UnzipNextEntry();
    // One named entry, the skip set not consulted: false after a failure.
    bool UnzipEntry(const std::string& entryName);
    void EndUnzip() { m_iterator = 0; }
    void Close();
    // Every entry, under the same rules as the worker job; false when any failed.
    bool UnZipSync();

    void OnUnzipProgressCallback(OnUnzipProgress callback) { m_onUnzipProgress = std::move(callback); }
    void OnUnzipFinishCallback(OnUnzipFinish callback) { m_onUnzipFinish = std::move(callback); }
    void Operate(UnzipEvent& unzipEvent);

    const std::string& SrcZipPath() const { return m_srcZipPath; }
    const std::string& DestPath() const { return m_destPath; }

  private:
    void ThreadTask();
    bool Skipped(const std::string& name) const;
    // Why the whole job must not run (caps), or "".
    std::string CapProblem() const;
    bool UnzipAt(std::size_t i);
    void Fail(std::string description);
    void Post(int type, int cur, int total);

    std::string m_srcZipPath;
    std::string m_destPath;
    std::unique_ptr<engine::ZipReader> m_zipFile;
    std::set<std::string> m_ignoreFile;
    std::optional<Error> m_error;
    int m_progress = 0;
    std::size_t m_iterator = 0;
    OnUnzipProgress m_onUnzipProgress;
    OnUnzipFinish m_onUnzipFinish;
    std::string m_persistentDataPath;
    std::uint64_t maxTotalBytes_ = kDefaultMaxTotalBytes;
};

}  // namespace Lum
