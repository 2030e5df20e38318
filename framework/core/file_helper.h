#pragma once
// Lum::FileHelper: the framework's file operations. Existence tests that the path search stands on (a path
// containing "!/assets/" is asked of the package reader, any other of the disk); small synchronous
// operations; a one-file move-or-copy job that runs on the thread pool and reports on the main thread through
// the run loop; and the decoding of downloaded code images.
//
//   auto job = Lum::FileHelper::FileCoper::Create(downloaded, installed, 0);
//   job->Start("meta.json", [](auto& job, const std::optional<Lum::Error>& error) { ... }, nullptr);
//
// The job, its pool task and its finish event share the job until the finish callback has run. A failed
// move or copy on the worker logs "MoveFileError: ..." on Warn and is delivered as an error (code -1) to the
// finish callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/error.h"
#include "framework/core/runloop_observer.h"

namespace Lum {

struct CoreTesting;

class FileHelper {
  public:
    FileHelper() = delete;

    class FileCoper;
    using OnFileCoperFinish = std::function<void(FileCoper& job, const std::optional<Error>& error)>;
    using OnFileCoperProgress = std::function<void(FileCoper& job, int current, int total)>;

    // ---- tests used by the path search ----
    static bool IsAndroidStreamingAssets(std::string_view path);
    static bool IsFileExist(const std::string& fullDir);
    static bool IsFolderExits(const std::string& path);
    // The text after the last ".", lower-cased; "" without a ".".
    static std::string GetSuffix(std::string_view filename);

    // ---- synchronous operations ----
    // The part before the last "/", or "".
    static std::string GetFilePath(std::string_view fileFullPath);
    // Deletes the destination if it exists; false when the source is missing; else moves (rename, or copy and
    // delete across file systems).
    static bool MoveFileSync(const std::string& rawPath, const std::string& destPath);
    static bool DeleteFileSync(const std::string& path);
    static bool CreateNewFolder(const std::string& path);
    // From disk: a copy with overwrite (a missing source or folder throws std::filesystem::filesystem_error).
    // From the package: read through the package reader and written with WriteFile.
    static void CopyFile(const std::string& sourceFile, const std::string& targetFileName);
    // Creates or truncates the file and writes all bytes; false when opening or writing fails. Makes no
    // folders.
    static bool WriteFile(std::span<const std::uint8_t> pReadByte, const std::string& fileName);
    // Empties a folder and keeps it; a name that is not a folder is taken relative to the persistent data
    // folder. Decided on the real path ("..", "." and links resolved): the root, the installation, a folder
    // holding it or one inside it (other than the persistent folder's own), and a path named under the
    // persistent folder that climbs out of it delete nothing and return false with a warning.
    static bool ClearDirectory(std::string path);
    // An image starting with "MZ" is plain and returned unchanged; any other is DES-decoded with the key
    // setting below.
    static std::vector<std::uint8_t> FileDecode(std::span<const std::uint8_t> source);

    // The hot-update key text, from the build configuration (NIGHTBAR_HOTUPDATE_KEY, empty by default).
    static const std::string& HotUpdateKey();
    static void SetHotUpdateKey(std::string key);

    class FileCoperEvent : public RunloopObserver {
      public:
        static constexpr int s_fileHandleProgress = 1;
        static constexpr int s_fileHandleFinish = 2;

        const std::optional<Lum::Error>& Error() const { return _error; }
        void Error(std::optional<Lum::Error> error) { _error = std::move(error); }
        int CurCount() const { return _curCnt; }
        int TotalCount() const { return _totalCnt; }
        int EventType() const { return _evtType; }
        void EventType(int type) { _evtType = type; }

        void Operate() override;
        void Reset() override;

      private:
        friend class FileCoper;
        std::shared_ptr<FileCoper> _handleFile;
        std::optional<Lum::Error> _error;
        int _curCnt = 0;
        int _totalCnt = 0;
        int _evtType = 0;
    };

    class FileCoper : public std::enable_shared_from_this<FileCoper> {
      public:
        // _state: -1 removes the destination only; >= 0 brings the source to the destination; any other
        // negative value deletes the source.
        static std::shared_ptr<FileCoper> Create(std::string rawPath, std::string destPath, int state);
        FileCoper(std::string rawPath, std::string destPath, int state);

        // Main thread. Must be owned by a shared_ptr (Create).
        void Start(const std::string& ignoreFileName, OnFileCoperFinish finishCallback,
                   OnFileCoperProgress progressCallback);

        void OnHandleFileProgressCallback(OnFileCoperProgress callback) {
            m_onFileCoperProgress = std::move(callback);
        }
        void OnHandleFileFinishCallback(OnFileCoperFinish callback) {
            m_onFileCoperFinish = std::move(callback);
        }

        const std::string& RawPath() const { return _fileRawPath; }
        const std::string& DestPath() const { return _destPath; }
        int State() const { return _state; }

        // Move (true) or copy (false) the source.
        bool m_canMove = true;

      private:
        friend class FileCoperEvent;

        void AddIgnoreEntry(std::string fileName);
        bool Open();
        void AsynHandleFile();
        void ThreadTask();
        void RecordError(int code, std::string message);
        void Operate(FileCoperEvent& mfEvt);

        std::string _fileRawPath;
        std::string _destPath;
        std::optional<Lum::Error> _error;
        std::optional<std::string> _fi;  // the source, once it was found to exist
        int _state = 0;
        std::set<std::string> _ignoreFile;
        OnFileCoperProgress m_onFileCoperProgress;
        OnFileCoperFinish m_onFileCoperFinish;
    };

  private:
    friend struct CoreTesting;
    static std::string& KeySetting();
};

}  // namespace Lum
