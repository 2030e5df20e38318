#pragma once
// Lum::ApkReader: the application package read as a zip archive: its "assets/" entries, read or copied out
// one by one, or a list copied on a worker with progress and the end on the main thread.
//
//   auto* apk = Lum::ApkReader::Instance();
//   apk->Setup(streamingAssetsPath, dataPath, persistentDataPath);   // dataPath: the package zip
//   std::optional<std::vector<std::uint8_t>> bytes = apk->ReadAll("meta.json");
//   apk->AsynCopyFiles({"Settings/config.db"}, dataDir,
//       [](int n, int count) { ... }, [](const std::optional<Lum::Error>& error) { ... });
//
// Rules:
// - Names are bare ("Settings/config.db", looked up as "assets/Settings/config.db") or full paths that
//   begin with "jar:file://...!/assets/" or the streaming-assets path and "/", which are stripped.
// - A destination that does not contain the persistent data path is placed under it.
// - The copy task posts progress when the ceiling percentage (100 n + count - 1) / count changes, then one
//   finish. A missing entry is skipped; a name that is not a safe relative path, or a copy that fails,
//   ends the task with a finish carrying the error (code -1, the message). One copy at a time.
// - Files are written in 81,920-byte blocks to a temporary beside the destination, then renamed over it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/zip_reader.h"
#include "framework/core/error.h"
#include "framework/core/runloop_observer.h"
#include "framework/core/singleton.h"

namespace Lum {

class ApkReader : public Singleton<ApkReader> {
  public:
    using OnCopyProgress = std::function<void(int curCount, int totalCount)>;
    using OnCopyFinish = std::function<void(const std::optional<Error>& error)>;
    static constexpr std::size_t kCopyBlock = 81920;

    struct AysnCopyTask {
        std::vector<std::string> files;
        std::string dataPath;
        OnCopyProgress copyProgress;
        OnCopyFinish copyFinish;
        int progress = 0;
    };

    class ApkCopyEvent : public RunloopObserver {
      public:
        static constexpr int Progress = 1;
        static constexpr int Finish = 2;
        void Operate() override;

        int eventType = 0;
        int curCount = 0;
        int totalCount = 0;
        std::optional<Error> error;
        std::shared_ptr<AysnCopyTask> task;
    };

    // False (with the cause on the console) when the package cannot be opened as an archive.
    bool Setup(std::string streamingAssetsPath, std::string dataPath, std::string persistentDataPath);
    bool IsOpen() const { return m_zipFile != nullptr; }

    // The entry index, or none with "Can not find entry <name>" on the console.
    std::optional<std::size_t> GetEntry(const std::string& pathOrName) const;
    std::unique_ptr<engine::ZipReader::Stream> GetInputStream(const std::string& pathOrName) const;
    std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& pathOrName) const;
    // False when the entry is missing or a folder; a file failure throws.
    bool CopyFile(const std::string& srcName, std::string dest) const;
    // Every file entry under "assets/" + subPath, written under dest with its name relative to subPath;
    // false when no such folder is in the package. Unsafe entry names are skipped with an error line.
    bool CopyDirectory(std::string subPath, std::string dest) const;
    void AsynCopyFiles(std::vector<std::string> files, std::string dataPath, OnCopyProgress copyProgress,
                       OnCopyFinish copyFinish);

    const std::string& StreamingAssetsPath() const { return m_streamingAssetsPath; }
    const std::string& DataPath() const { return m_dataPath; }
    const std::string& PersistentDataPath() const { return m_persistentDataPath; }

  private:
    friend class Singleton<ApkReader>;
    ApkReader() = default;

    // The entry name for a bare name or a full path.
    std::string EntryName(const std::string& pathOrName) const;
    std::string Destination(std::string dest) const;
    void CopyEntry(std::size_t index, const std::string& dest) const;
    void CopyTask(const std::shared_ptr<AysnCopyTask>& task);

    std::string m_streamingAssetsPath;
    std::string m_dataPath;
    std::string m_persistentDataPath;
    std::unique_ptr<engine::ZipReader> m_zipFile;
    std::map<std::string, std::size_t> m_nameIndex;
};

}  // namespace Lum
